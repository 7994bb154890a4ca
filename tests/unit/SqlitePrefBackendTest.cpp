/*
 * Exercises the preference store kept in an SQLite file, from plain reads and writes to damaged
 * files, locks held by others and processes killed while they write. The usual path is to put the
 * file in some state, open it through `openPrefs`, and judge by the values read back, the lines
 * gathered in `warnings_` and the files moved aside. Separate raw connections play the other
 * program or look at the rows directly. The crash tests fork a child that talks to its parent
 * through a pipe, and the file is reopened only once that child has been reaped. The last test
 * checks how the default save folder follows the environment.
 */
#include "engine/SqlitePrefBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PrefStoreTestSupport.h"
#include "engine/Prefs.h"
#include "engine/SaveFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::MemoryPrefBackend;
using engine::Prefs;
using engine::SqlitePrefBackend;
using engine::SqlitePrefOptions;
using pref_store_test::RawDb;
using pref_store_test::readBytes;
using pref_store_test::SqlitePrefStore;
using pref_store_test::writeBytes;

TEST_F(SqlitePrefStore, AbsentKeysReadZeroAndWrittenValuesSurviveAReopen) {
    // None of these levels exists, so opening the store has to create the whole chain of folders.
    folder_ = root_ / "not" / "there" / "yet";
    file_ = folder_ / SqlitePrefBackend::kFileName;
    {
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        EXPECT_EQ(prefs->GetInt("Cash"), 0);
        EXPECT_FALSE(prefs->HasKey("Cash"));

        prefs->SetInt("Cash", 150);
        // The two names differ only in the case of one letter and must stay separate keys.
        prefs->SetInt("AutoShoot", 1);
        prefs->SetInt("autoShoot", 0);
        prefs->SetInt("Highest", std::numeric_limits<int32_t>::max());
        prefs->SetInt("Lowest", std::numeric_limits<int32_t>::min());
        prefs->commitFrame();
        prefs->SetInt("Cash", 300);
        prefs->commitFrame();
        // Closed without a flush, as after a crash: each frame's commit already counts.
    }
    EXPECT_TRUE(fs::exists(file_));

    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr);
    EXPECT_EQ(prefs->GetInt("Cash"), 300);
    EXPECT_EQ(prefs->GetInt("AutoShoot"), 1);
    EXPECT_TRUE(prefs->HasKey("autoShoot"));
    // A stored zero reads the same as an absent key, so only `HasKey` tells them apart.
    EXPECT_EQ(prefs->GetInt("autoShoot"), 0);
    EXPECT_EQ(prefs->GetInt("Highest"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs->GetInt("Lowest"), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(prefs->HasKey("Level"));
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(SqlitePrefStore, AFrameIsOneTransactionAndUnchangedValuesWriteNothing) {
    auto prefs = openPrefs();
    auto* store = onDisk(*prefs);
    ASSERT_NE(store, nullptr) << allWarnings();
    // SQLite's data_version changes when some other connection has committed, and is comparable
    // only within one connection. The observer must therefore be separate from the store and stay
    // open for the whole test.
    RawDb observer(file_);
    auto version = [&] { return observer.queryInt("PRAGMA data_version"); };

    prefs->SetInt("Cash", 150);
    prefs->SetInt("Level", 4);
    prefs->SetInt("Weapon", 3);
    prefs->commitFrame();
    EXPECT_EQ(store->commits(), 1);

    const int64_t before = version();
    for (int frame = 0; frame < 10; ++frame) {
        // The gun store rewrites the equipped gun every frame.
        prefs->SetInt("Weapon", 3);
        prefs->SetInt("Cash", 150);
        prefs->commitFrame();
    }
    // Ten frames set values equal to the stored ones, so the count stays at the one commit made
    // before them.
    EXPECT_EQ(store->commits(), 1);
    EXPECT_EQ(version(), before) << "the file changed though no value did";

    // One changed value out of three is enough to make the frame a transaction again.
    prefs->SetInt("Weapon", 4);
    prefs->commitFrame();
    EXPECT_EQ(store->commits(), 2);
    EXPECT_NE(version(), before);
    EXPECT_EQ(observer.queryInt("SELECT value FROM prefs WHERE key = 'Weapon'"), 4);
}

// One way to spoil a save. `damage` gets the path of a file that does not exist yet, in a folder
// that does.
struct DamagedFile {
    const char* name;
    void (*damage)(const fs::path& file);
};

// The bytes follow a fixed formula (11, 48, 85 and so on), so a failure repeats exactly. The
// journal is written too, because the test expects it to be moved along with its file. Here `+=`
// appends to the file name, where `/=` would start a new path component.
void writeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 251);
    writeBytes(file, bytes);
    writeBytes(fs::path(file) += "-wal", "not a journal either");
}

// This is a sound SQLite file, so only the lack of a preference table gives it away.
void writeForeignDatabase(const fs::path& file) {
    RawDb db(file);
    db.exec("CREATE TABLE scores (player TEXT, points REAL); INSERT INTO scores VALUES ('a', 1)");
}

// Both expected column names are present, so looking for the table and its columns by name is not
// enough: the extra column and the order set it apart.
void writeTableOfAnotherShape(const fs::path& file) {
    RawDb db(file);
    db.exec("CREATE TABLE prefs (name TEXT, value INTEGER, key TEXT PRIMARY KEY)");
}

// Overwrites bytes 4096 to 8191, the second page, where the table's rows are. The first page, with
// the file header and the schema, stays whole, so the file still looks like a database until the
// rows are read. The inner scope closes the connection before the bytes are taken. An ASSERT here
// returns from this helper only.
void corruptATablePage(const fs::path& file) {
    {
        RawDb db(file);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        db.exec("INSERT INTO prefs VALUES ('Cash', 900), ('Level', 2)");
    }
    std::string bytes = readBytes(file);
    const size_t pageSize = 4096;
    ASSERT_GE(bytes.size(), 2 * pageSize);
    for (size_t i = pageSize; i < 2 * pageSize; ++i)
        bytes[i] = static_cast<char>(0xA5);
    writeBytes(file, bytes);
}

// Enough rows are written to fill several pages, then the file is halved, so its header counts
// more pages than are left. One transaction around the inserts spares a commit for each row.
void cutShort(const fs::path& file) {
    {
        RawDb db(file);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        db.exec("BEGIN");
        for (int row = 0; row < 400; ++row) {
            db.exec("INSERT INTO prefs VALUES ('key" + std::to_string(row) + "', 1)");
        }
        db.exec("COMMIT");
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

TEST_F(SqlitePrefStore, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const DamagedFile cases[] = {
        {"garbage bytes", writeGarbage},
        {"a database of something else", writeForeignDatabase},
        {"a preference table of another shape", writeTableOfAnotherShape},
        {"a damaged table page", corruptATablePage},
        {"a file cut short", cutShort},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        // Each case needs an empty folder, or the files moved aside in the case before would be
        // found by `brokenFiles` again.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        warnings_.clear();
        damaged.damage(file_);
        // The bytes are taken before the store opens, since opening is what moves the file. They
        // are the measure for the copy set aside.
        const std::string original = readBytes(file_);
        const bool hadJournal = fs::exists(fs::path(file_) += "-wal");
        const std::string originalJournal = readBytes(fs::path(file_) += "-wal");

        {
            auto prefs = openPrefs();
            ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
            EXPECT_EQ(prefs->GetInt("Cash"), 0);
            prefs->SetInt("Cash", 150);
            prefs->commitFrame();
        }
        // One line has to tell everything: the file's path, that it was damaged and where it went.
        ASSERT_EQ(warnings_.size(), 1u) << allWarnings();
        EXPECT_TRUE(warned(file_.string())) << allWarnings();
        EXPECT_TRUE(warned("damaged")) << allWarnings();

        const auto moved = brokenFiles();
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(warned(moved[0].string())) << allWarnings();
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message,
        // which EXPECT_EQ would print.
        EXPECT_TRUE(readBytes(moved[0]) == original) << "the damaged file was altered";
        if (hadJournal) {
            // The journal must bear the moved file's new name plus the suffix, as SQLite pairs the
            // two by name.
            const fs::path movedJournal = fs::path(moved[0]) += "-wal";
            EXPECT_TRUE(readBytes(movedJournal) == originalJournal) << "its journal was not kept";
        }

        warnings_.clear();
        // A second start without warnings shows that the replacement is a sound store and was not
        // just usable while it was open.
        auto reopened = openPrefs();
        EXPECT_EQ(reopened->GetInt("Cash"), 150);
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
    }
}

// A flipped byte in the key index leaves the table whole and passes SQLite's quick check,
// but every write of a key the index has lost adds a second row instead of replacing the
// first, and the next start reads the old value: the index is rebuilt from the table.
TEST_F(SqlitePrefStore, AnIndexThatNoLongerMatchesItsTableIsRebuiltAndNoWriteIsLost) {
    writeGoodSave();
    std::string bytes = readBytes(file_);
    const size_t pageSize = 4096;
    ASSERT_GE(bytes.size(), 3 * pageSize);
    // The file's third page is the key index (the table's is the second).
    const size_t key = bytes.find("Cash", 2 * pageSize);
    // The search starts at byte 8192 and the hit must lie below 12288. A hit further on would be
    // outside the index, and the edit would damage something else.
    ASSERT_TRUE(key != std::string::npos && key < 3 * pageSize);
    // The index now says "Cbsh" while the table's row still says "Cash", so a lookup through the
    // index misses the row.
    bytes[key + 1] = 'b';
    writeBytes(file_, bytes);
    {
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        expectGoodSave(*prefs);
        prefs->SetInt("Cash", 100);
        prefs->flush();
    }
    auto prefs = openPrefs();
    EXPECT_EQ(prefs->GetInt("Cash"), 100) << allWarnings();
    EXPECT_EQ(prefs->GetInt("Level"), 2);
    RawDb observer(file_);
    // A count of two would mean that the write had been added beside the old row.
    EXPECT_EQ(observer.queryInt("SELECT count(*) FROM prefs WHERE key = 'Cash'"), 1);
}

TEST_F(SqlitePrefStore, AnEmptyFileIsANewStoreNotADamagedOne) {
    // What a crash right after creating the file leaves behind.
    fs::create_directories(folder_);
    // SQLite takes a file of no bytes for a new, empty database, so it must open without a warning
    // and stay where it is.
    writeBytes(file_, "");
    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    prefs->SetInt("Level", 3);
    prefs->commitFrame();
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
    EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(SqlitePrefStore, ValuesThatAreNot32BitIntegersAreClampedOrSkippedWithAWarning) {
    {
        auto prefs = openPrefs();
        prefs->SetInt("Cash", 5);
        prefs->commitFrame();
    }
    {
        RawDb edit(file_);
        // The first two values are 2 to the 40th and its negative, far outside 32 bits. SQLite's
        // column types only suggest a conversion: 'plenty' stays text, 1.5 stays a real number and
        // the X'00ff' key stays a blob, so all five rows are stored as given.
        edit.exec(
            "INSERT INTO prefs VALUES ('Huge', 1099511627776), ('Tiny', -1099511627776), "
            "('Words', 'plenty'), ('Half', 1.5), (X'00ff', 1)");
    }

    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    EXPECT_EQ(prefs->GetInt("Cash"), 5);
    EXPECT_EQ(prefs->GetInt("Huge"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs->GetInt("Tiny"), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(prefs->HasKey("Words"));
    EXPECT_FALSE(prefs->HasKey("Half"));
    // Two values clamped, two skipped and one key that is not text make five rows, each with its
    // own line.
    EXPECT_EQ(warnings_.size(), 5u) << allWarnings();
    for (const char* key : {"\"Huge\"", "\"Tiny\"", "\"Words\"", "\"Half\"", "not text"}) {
        EXPECT_TRUE(warned(key)) << key << "\n" << allWarnings();
    }
    EXPECT_TRUE(brokenFiles().empty()) << "a readable store must be kept";

    // The game can still rewrite a clamped key.
    prefs->SetInt("Huge", 7);
    prefs->commitFrame();
    RawDb check(file_);
    EXPECT_EQ(check.queryInt("SELECT value FROM prefs WHERE key = 'Huge'"), 7);
}

// A save written by something else may hold a key of megabytes and rows by the hundred
// thousand: each warning quotes a short excerpt, and the first few rows stand for the rest.
TEST_F(SqlitePrefStore, AFloodOfBadRowsIsToldInAFewShortLines) {
    {
        auto prefs = openPrefs();
        prefs->SetInt("Cash", 5);
        prefs->commitFrame();
    }
    {
        RawDb edit(file_);
        edit.exec("BEGIN");
        // Makes a single key of twenty million letters, whose value is also unusable.
        edit.exec("INSERT INTO prefs VALUES (printf('%.*c', 20000000, 'k'), 'not a number')");
        // The recursive query counts from 1 to 100000 and adds a row for each number. With the
        // long key that makes 100001 bad rows.
        edit.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO prefs SELECT 'bad' || i, 'words' FROM n");
        edit.exec("COMMIT");
    }
    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr);
    EXPECT_EQ(prefs->GetInt("Cash"), 5);
    // Five rows told one by one and one line for the other 99996 make six.
    EXPECT_LE(warnings_.size(), 6u);
    EXPECT_LT(allWarnings().size(), 4096u);
    // The text is cut here so that a failure of the limits does not flood the test's own output.
    EXPECT_TRUE(warned("(20000000 bytes in all)")) << allWarnings().substr(0, 4096);
    EXPECT_TRUE(warned("99996 more rows like these")) << allWarnings().substr(0, 4096);
}

// Builds the store with a raw connection instead of the store's own code. SQLite creates files but
// no folders, so the parent comes first.
void writeRollbackJournalStore(const fs::path& file) {
    fs::create_directories(file.parent_path());
    RawDb db(file);
    db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    db.exec("INSERT INTO prefs VALUES ('Cash', 7)");
}

TEST_F(SqlitePrefStore, AFileHeldByAnotherProcessIsWaitedForAndNeverTakenForDamaged) {
    writeRollbackJournalStore(file_);
    {
        RawDb holder(file_);
        // Outside write-ahead logging, an exclusive transaction shuts out readers as well as
        // writers, so the store cannot even look at the table.
        holder.exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('Level', 3)");

        auto prefs = openPrefs();
        // The type of the backend shows which store the game got: once the wait runs out it plays
        // from memory, and the locked file is left in place.
        EXPECT_NE(dynamic_cast<MemoryPrefBackend*>(&prefs->backend()), nullptr);
        EXPECT_TRUE(warned("in use")) << allWarnings();
        EXPECT_TRUE(brokenFiles().empty());
        holder.exec("ROLLBACK");
    }

    // A holder that lets go within the wait: the store opens as usual.
    warnings_.clear();
    RawDb holder(file_);
    holder.exec("BEGIN EXCLUSIVE");
    // The lock goes after a tenth of a second, far within the ten seconds the store is allowed to
    // wait.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.exec("ROLLBACK");
    });
    SqlitePrefOptions patient;
    patient.busyTimeout = std::chrono::seconds(10);
    auto prefs = openPrefs(patient);
    // The join comes before the first ASSERT: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    release.join();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    EXPECT_EQ(prefs->GetInt("Cash"), 7);
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(SqlitePrefStore, AFailedCommitIsRolledBackReportedOnceAndWrittenLater) {
    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    {
        RawDb writer(file_);
        // The store is already open when the write lock is taken, so it is the commits that fail
        // and not the opening.
        writer.exec("BEGIN IMMEDIATE");
        prefs->SetInt("Cash", 150);
        prefs->commitFrame();
        prefs->SetInt("Level", 2);
        prefs->commitFrame();
        // Two frames fail in a row, but only the first is reported.
        EXPECT_EQ(warnings_.size(), 1u) << allWarnings();
        EXPECT_TRUE(warned("could not save")) << allWarnings();
        EXPECT_EQ(prefs->GetInt("Cash"), 150) << "the game keeps seeing its own writes";
        writer.exec("ROLLBACK");
    }
    // No value is set again after the lock is gone, so this flush has to write what both failed
    // frames left behind.
    prefs->flush();
    EXPECT_TRUE(warned("saving again")) << allWarnings();
    // Closing first makes sure that the values below come from the file and not from this store's
    // memory.
    prefs.reset();

    warnings_.clear();
    auto reopened = openPrefs();
    EXPECT_EQ(reopened->GetInt("Cash"), 150);
    EXPECT_EQ(reopened->GetInt("Level"), 2);
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(SqlitePrefStore, WithoutAUsableFolderTheGameStillGetsAStoreInMemory) {
    fs::create_directories(root_);
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has.
    writeBytes(root_ / "file", "in the way");
    folder_ = root_ / "file" / "save";

    auto prefs = openPrefs();
    EXPECT_NE(dynamic_cast<MemoryPrefBackend*>(&prefs->backend()), nullptr);
    EXPECT_TRUE(warned(folder_.string())) << allWarnings();
    prefs->SetInt("Cash", 150);
    prefs->flush();
    EXPECT_EQ(prefs->GetInt("Cash"), 150);
}

// The child writes one frame after another and tells the parent each frame it saw
// committed; the parent kills it at some moment and checks what the file kept.
[[noreturn]] void writeFramesUntilKilled(const fs::path& folder, int reportFd) {
    auto backend = SqlitePrefBackend::open(folder, [](const std::string&) {});
    // The child leaves through `_exit` with a code for each failure, so it runs neither the
    // fixture's teardown nor the exit handlers it shares with the parent.
    if (dynamic_cast<SqlitePrefBackend*>(backend.get()) == nullptr) _exit(3);
    Prefs prefs(std::move(backend));
    // Numbering goes on from the stored frame, so each round also builds on what the last kill
    // left.
    for (int32_t frame = prefs.GetInt("Frame") + 1; frame < 1000000; ++frame) {
        prefs.SetInt("Frame", frame);
        // The pair belongs to one frame: frame 7 must be stored with -7, and any other pairing
        // means that half a transaction was kept.
        prefs.SetInt("Mirror", -frame);
        prefs.commitFrame();
        // The report follows the commit, so a reported frame must be in the file. Pipe writes this
        // small are not split, so the parent reads whole numbers.
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
    _exit(5);
}

TEST_F(SqlitePrefStore, AKilledProcessLosesAtMostTheFrameInProgress) {
    fs::create_directories(folder_);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeFramesUntilKilled(folder_, fds[1]);
        }
        // The parent has to drop its copy of the writing end, or its reads after the kill would
        // never come to an end of file.
        close(fds[1]);

        // Kill after a different number of frames each round, to land in different places.
        const int framesBeforeKill = 5 + round * 3;
        int32_t lastCommitted = 0;
        int32_t reported = 0;
        for (int seen = 0; seen < framesBeforeKill; ++seen) {
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), ssize_t(sizeof reported))
                << "the writing process stopped early";
            lastCommitted = reported;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        // Frames reported between the last read and the kill are still in the pipe, and without
        // them the bounds below would be too low.
        while (read(fds[0], &reported, sizeof reported) == ssize_t(sizeof reported)) {
            lastCommitted = reported;
        }
        close(fds[0]);

        warnings_.clear();
        // This store closes at the end of the round, before the next fork, because an open SQLite
        // connection must not be carried into a child.
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
        const int32_t stored = prefs->GetInt("Frame");
        EXPECT_GE(stored, lastCommitted);
        // A kill between a commit and its report leaves one stored frame that the parent never
        // heard of.
        EXPECT_LE(stored, lastCommitted + 1) << "only the frame in progress may be extra";
        EXPECT_EQ(prefs->GetInt("Mirror"), -stored) << "a frame was saved by halves";
    }
    EXPECT_TRUE(brokenFiles().empty());
}

// Key i of the played frames changes on every (i + 1)th frame, so that frames differ in
// what they write: its value after frame `frame`, 0 while it was never written.
int32_t playedValue(int key, int32_t frame) {
    // Integer division rounds down to the last multiple of key + 1. For key 2 at frame 7, 7 / 3 *
    // 3 is 6, so the value is 62; key 7 at frame 7 gives 0, not yet written.
    const int32_t lastChange = frame / (key + 1) * (key + 1);
    return lastChange == 0 ? 0 : lastChange * 10 + key;
}
// Shared by the child that writes the keys and the parent that checks them, so both cover keys 0
// to 7.
constexpr int kPlayedKeys = 8;

// Plays frames on the store, telling the parent each frame whose commit returned; every
// now and then the game is sent to the background and the store flushed.
[[noreturn]] void playFramesUntilKilled(const fs::path& folder, int reportFd) {
    auto backend = SqlitePrefBackend::open(folder, [](const std::string&) {});
    if (dynamic_cast<SqlitePrefBackend*>(backend.get()) == nullptr) _exit(3);
    Prefs prefs(std::move(backend));
    for (int32_t frame = prefs.GetInt("Frame") + 1; frame < 1000000; ++frame) {
        prefs.SetInt("Frame", frame);
        // The values depend on the frame number alone, so the parent can work out a whole frame
        // from the one number it finds stored.
        for (int key = 0; key < kPlayedKeys; ++key)
            prefs.SetInt("k" + std::to_string(key), playedValue(key, frame));
        prefs.commitFrame();
        // Frame numbers run on across rounds, so a flush can come up even when a single round
        // plays fewer than 64 frames.
        if (frame % 64 == 0) prefs.flush();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
    _exit(5);
}

TEST_F(SqlitePrefStore, KillsAtRandomMomentsKeepEveryValueOfTheLastCommittedFrame) {
    uint32_t seed = 20261224;
    // The same seed gives the same delays, though not the same scheduling of the two processes.
    if (const char* given = std::getenv("LONGSHOT_CRASH_SEED")) seed = std::stoul(given);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (LONGSHOT_CRASH_SEED replays it)");
    std::mt19937 random(seed);
    // Up to 40 ms: from the middle of opening the store to a few dozen frames in.
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 40000);
    fs::create_directories(folder_);
    int32_t known = 0;  // the last frame a reopen found
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            playFramesUntilKilled(folder_, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the playing process ended by itself: " << status;
        // A child killed before its first report leaves the pipe empty, so the floor starts at the
        // frame found in the round before: that one may not be lost either.
        int32_t committed = known;
        // Runs until end of file, which comes because the child is dead and the parent has closed
        // its own writing end.
        for (int32_t reported = 0; read(fds[0], &reported, sizeof reported) == sizeof reported;)
            committed = reported;
        close(fds[0]);

        warnings_.clear();
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
        const int32_t stored = prefs->GetInt("Frame");
        EXPECT_GE(stored, committed) << "a committed frame was lost";
        EXPECT_LE(stored, committed + 1) << "only the frame in progress may be extra";
        for (int key = 0; key < kPlayedKeys; ++key) {
            EXPECT_EQ(prefs->GetInt("k" + std::to_string(key)), playedValue(key, stored))
                << "key " << key << " of frame " << stored;
        }
        known = stored;
    }
    EXPECT_TRUE(brokenFiles().empty());
}

// Eight games started at once on an empty save folder, as a launcher that starts a few by
// mistake does: each one creates or opens the store and saves what it wrote.
// What start `child` said, kept beside the save folder for the test's message.
fs::path saidByStart(const fs::path& folder, int child) {
    return folder.parent_path() / ("start-" + std::to_string(child) + ".txt");
}

[[noreturn]] void firstStartWhenReleased(const fs::path& folder, int goFd, int child) {
    char go = 0;
    // Nothing is ever written to this pipe. The read blocks until the last writing end closes and
    // then returns 0, so only a negative result counts as a failure.
    if (read(goFd, &go, 1) < 0) _exit(6);
    // A frame that meets another's commit waits for a later one, and says so: that is no
    // loss. Anything said while opening is.
    bool opening = true;
    bool openedQuietly = true;
    std::ofstream said(saidByStart(folder, child));
    auto backend = SqlitePrefBackend::open(folder, [&](const std::string& line) {
        if (opening) openedQuietly = false;
        // `std::endl` flushes each line at once, because `_exit` would leave buffered text
        // unwritten.
        said << (opening ? "opening: " : "later: ") << line << std::endl;
    });
    opening = false;
    if (dynamic_cast<SqlitePrefBackend*>(backend.get()) == nullptr) _exit(3);
    {
        Prefs prefs(std::move(backend));
        // Counting from 1 keeps child 0 from storing a zero, which would read like a key that was
        // lost.
        prefs.SetInt("child" + std::to_string(child), child + 1);
        prefs.commitFrame();
        prefs.flush();
    }
    // The inner scope has closed the store by now, which `_exit` alone would not do.
    _exit(openedQuietly ? 0 : 4);
}

TEST_F(SqlitePrefStore, FirstStartsRacingOnAnEmptyFolderAllOpenTheStoreAndSave) {
    constexpr int kStarts = 8;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Clears the last round's store and the children's text files. The save folder itself is
        // not made again, so the racing starts must also create it.
        fs::remove_all(root_);
        fs::create_directories(root_);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int child = 0; child < kStarts; ++child) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each child closes its inherited writing end, or it would hold its own read open
                // and never start.
                close(go[1]);
                firstStartWhenReleased(folder_, go[0], child);
            }
            children.push_back(pid);
        }
        close(go[0]);
        close(go[1]);  // every child's read returns at once
        for (int child = 0; child < kStarts; ++child) {
            int status = 0;
            waitpid(children[child], &status, 0);
            // A child ended by a signal has no exit code, so this must hold before the code is
            // read.
            ASSERT_TRUE(WIFEXITED(status)) << "start " << child << " ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0)
                << "start " << child << ": 3 kept its store in memory, 4 warned\n"
                << readBytes(saidByStart(folder_, child));
        }
        warnings_.clear();
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        // Each child wrote its own key, so a missing one shows whose save was lost in the race.
        for (int child = 0; child < kStarts; ++child)
            EXPECT_EQ(prefs->GetInt("child" + std::to_string(child)), child + 1) << child;
        EXPECT_TRUE(brokenFiles().empty());
    }
}

// A game closing under another's lock waits for it; killed while it waits, it has already
// kept its last values beside the store, and the next start saves them.
TEST_F(SqlitePrefStore, AGameKilledWhileItWaitsAtCloseForAnothersLockLosesNothing) {
    {
        // The store is created and closed first, so the lock taken next is on a finished file
        // holding 900.
        auto prefs = openPrefs();
        prefs->SetInt("Cash", 900);
        prefs->flush();
    }
    RawDb holder(file_);
    holder.exec("BEGIN IMMEDIATE");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        SqlitePrefOptions options;
        // The wait is made long so that the kill lands while the child is still waiting.
        options.closeWait = std::chrono::seconds(30);
        auto backend = SqlitePrefBackend::open(
            folder_,
            [&](const std::string& line) {
                // The store's own line about waiting is the parent's cue, so the test does not
                // have to guess a delay.
                if (line.find("waiting up to") != std::string::npos && write(fds[1], "w", 1) != 1)
                    _exit(4);
            },
            options);
        if (dynamic_cast<SqlitePrefBackend*>(backend.get()) == nullptr) _exit(3);
        Prefs prefs(std::move(backend));
        prefs.SetInt("Cash", 1050);
        prefs.commitFrame();
        prefs.close();
        // Reached only if the close returned, which the parent sees as an ordinary exit in place
        // of a signal.
        _exit(5);
    }
    close(fds[1]);
    char said = 0;
    // If the child ends without the cue, the read returns 0 and the test fails here without
    // hanging.
    ASSERT_EQ(read(fds[0], &said, 1), 1) << "the closing game never said it was waiting";
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the closing game did not wait: " << status;
    // The lock is dropped only after the child is dead, so the child cannot have written 1050 to
    // the store itself.
    holder.exec("ROLLBACK");

    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    EXPECT_EQ(prefs->GetInt("Cash"), 1050) << allWarnings();
    // Once its values are in the store the side file has to go, or a later start could bring old
    // values back.
    EXPECT_FALSE(fs::exists(fs::path(file_) += "-pending"));
    EXPECT_TRUE(brokenFiles().empty());
}

// Sets (or clears, for nullopt) an environment variable for one scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before the change, since `setenv` may invalidate
        // the pointer from `getenv`. A variable that was unset leaves `old_` empty, and the
        // destructor then unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~EnvironmentVariable() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultSaveFolder, FollowsXdgDataHomeOnlyWhenItIsAnAbsolutePath) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/longshot"},
        {std::nullopt, "/home/player/.local/share/longshot"},
        {"", "/home/player/.local/share/longshot"},
        {"relative/data", "/home/player/.local/share/longshot"},
    };
    // HOME is pinned for the whole test, so the fallback paths do not depend on who runs it.
    EnvironmentVariable home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Lives for one pass of the loop, so each case starts from the environment as it was
        // before.
        EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::defaultSaveFolder(), fs::path(c.expected));
    }
}

}  // namespace
