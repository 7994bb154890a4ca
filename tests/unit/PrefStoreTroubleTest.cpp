// What the store does when something beside a good save is wrong: a journal of another
// database, files it may read but not write, links and other files that are not ours.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PrefStoreTestSupport.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefBackend.h"

namespace {

namespace fs = std::filesystem;
using pref_store_test::goodSaveValues;
using pref_store_test::RawDb;
using pref_store_test::readBytes;
using pref_store_test::sideFile;
using pref_store_test::writeBytes;

// Every file under a folder, with what it is and holds: links are recorded, not followed.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // A missing folder gives an empty map. The status is that of the path itself, so a dangling
    // link still counts as present.
    if (!fs::exists(fs::symlink_status(folder, ec))) return files;
    // The iterator does not descend into linked folders by default, so a link that leads back up
    // the tree cannot make this loop forever.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        const auto status = fs::symlink_status(entry.path(), ec);
        std::string what;
        if (fs::is_symlink(status)) {
            what = "link to " + fs::read_symlink(entry.path(), ec).string();
        } else if (fs::is_regular_file(status)) {
            const std::string bytes = readBytes(entry.path());
            // Size and hash show a change of content; owner, mode and times are left out, so
            // handing the files to another user does not count as a change. The hash is only
            // compared within one run of the program.
            what = "file of " + std::to_string(bytes.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string>{}(bytes));
        } else {
            // Pipes are recorded by type alone: opening one for reading would block until somebody
            // writes to it.
            what = "other " + std::to_string(static_cast<int>(status.type()));
        }
        files[entry.path().string()] = what;
    }
    return files;
}

// What the game saw when it opened the store, and what it said.
struct OpenReport {
    // A failed run puts other text here, which then matches neither word and fails the test's
    // comparison.
    std::string kind;  // "disk" or "memory"
    std::map<std::string, int32_t> values;
    std::vector<std::string> warnings;
};

// Turns the report into lines of text, because a forked child shares no memory with its parent and
// has to send it through a pipe. A key must hold no space and a warning no line break, or
// deserialise would not give back the same report.
std::string serialise(const OpenReport& report) {
    std::ostringstream out;
    out << "kind " << report.kind << '\n';
    for (const auto& [key, value] : report.values)
        out << "value " << key << ' ' << value << '\n';
    for (const auto& line : report.warnings)
        out << "warn " << line << '\n';
    return out.str();
}

OpenReport deserialise(const std::string& text) {
    OpenReport report;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The number cut off is the length of the prefix: "value Cash 900" loses six characters
        // and leaves "Cash 900" for the stream to split. Lines with no known prefix are skipped.
        if (line.rfind("kind ", 0) == 0) {
            report.kind = line.substr(5);
        } else if (line.rfind("value ", 0) == 0) {
            std::istringstream fields(line.substr(6));
            std::string key;
            int32_t value = 0;
            fields >> key >> value;
            report.values[key] = value;
        } else if (line.rfind("warn ", 0) == 0) {
            report.warnings.push_back(line.substr(5));
        }
    }
    return report;
}

// Opens the store, reads the good save's keys, plays one frame that earns cash, and closes.
OpenReport playOneFrame(const fs::path& folder) {
    // Declared outside the inner block, so that warnings given while the store closes at the end
    // of that block still land in it.
    OpenReport report;
    {
        auto backend = engine::SqlitePrefBackend::open(
            folder, [&](const std::string& line) { report.warnings.push_back(line); });
        // Asked before the backend is moved into the preferences, after which this pointer is
        // empty.
        const bool onDisk = dynamic_cast<engine::SqlitePrefBackend*>(backend.get()) != nullptr;
        report.kind = onDisk ? "disk" : "memory";
        engine::Prefs prefs(std::move(backend));
        for (const auto& [key, value] : goodSaveValues())
            if (prefs.HasKey(key)) report.values[key] = prefs.GetInt(key);
        const int32_t earned = prefs.GetInt("Cash") + 150;
        prefs.SetInt("Cash", earned);
        prefs.commitFrame();
        prefs.flush();
        // Even a store kept in memory has to give back what was just set. The suffix makes the
        // kind differ from both expected words, so a lost write fails the test without a check of
        // its own.
        if (prefs.GetInt("Cash") != earned) report.kind += " (lost a write)";
    }
    return report;
}

constexpr uid_t kNobody = 65534;

// Root may write any file whatever its mode: the game runs as a user, so the frame is played
// by one when the test runs as root.
OpenReport playOneFrameAsUser(const fs::path& root, const fs::path& folder) {
    // An ordinary user is already bound by file modes and needs no child process.
    if (geteuid() != 0) return playOneFrame(folder);
    // The user has to own the files, so that the mode under test is what stops the write and not a
    // foreign owner. lchown changes a link itself and leaves its target alone.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        lchown(entry.path().c_str(), kNobody, kNobody);
    lchown(root.c_str(), kNobody, kNobody);
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. A child that stayed root would write through a read-only mode and prove nothing.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        const std::string text = serialise(playOneFrame(folder));
        const bool written = write(fds[1], text.data(), text.size()) == ssize_t(text.size());
        // Leaves without running exit handlers or flushing output buffers copied from the parent,
        // which would repeat the test program's own output.
        _exit(written ? 0 : 4);
    }
    // While the parent holds a write end open, the read loop below would never see the end of the
    // data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // A pipe may hand over the text in pieces; zero marks its end, once the child has gone.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    // Waited for only after the pipe is drained: a child with more text than the pipe holds would
    // block in write, and the parent would block here.
    waitpid(child, &status, 0);
    // Covers a child killed by a signal as well as one that left with 3 or 4.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"child failed", {}, {}};
    return deserialise(text);
}

// Where links point to: nothing the store may touch.
struct Places {
    fs::path file;
    fs::path elsewhere;
    fs::path opened;  // the save folder as the game is given it
};

// Builds a second database next to the store, then gives its journal and index the store's
// side-file names and deletes the database they belong to. The folder must exist, and side files
// already there under those names are replaced.
void foreignJournal(const Places& at, int pageSize, bool withPrefsTable) {
    const fs::path other = at.file.parent_path() / "other.sqlite3";
    {
        RawDb db(other);
        // Has to come before the journal mode and the first table, since a database in WAL mode
        // cannot change its page size.
        db.exec("PRAGMA page_size = " + std::to_string(pageSize));
        db.exec("PRAGMA journal_mode = WAL");
        // Left as a crash leaves it: the journal still holds every page written.
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.exec("CREATE TABLE scores (player TEXT, points REAL)");
        db.exec("INSERT INTO scores VALUES ('a', 1), ('b', 2)");
        if (withPrefsTable) {
            db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
            // The good save has 900 for this key, so a store that took the foreign journal for its
            // own would give itself away by reading 5.
            db.exec("INSERT INTO prefs VALUES ('Cash', 5)");
        }
    }
    // Done after the connection is closed. An ordinary last close would have moved the pages into
    // the database and deleted the journal, leaving nothing to rename.
    fs::rename(sideFile(other, "-wal"), sideFile(at.file, "-wal"));
    fs::rename(sideFile(other, "-shm"), sideFile(at.file, "-shm"));
    fs::remove(other);
}

// Decides which checks a row gets. Both memory outcomes also demand that the save folder stays as
// it was; the disk outcome demands that the store reopens without a warning and with Cash at 1050.
enum class Outcome {
    SavesToDisk,      // the good save opens and takes the frame
    MemoryWithSave,   // its values are read, the frame is kept in memory only
    MemoryFromEmpty,  // nothing is read: what is there is not the game's to open
};

struct Trouble {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and work only on the places passed
    // in. They may change those, as the rows that reach the save folder through a link do.
    void (*make)(Places& at);
    Outcome outcome;
    const char* warning;    // part of the one warning; nullptr: no warning at all
    // An empty suffix stands for the store file itself. Not looked at when no warning is expected.
    const char* namedPath;  // the warning names the store's path with this suffix
    bool asUser;            // needs a user whom file modes bind
};

// Every row starts from a freshly written good save, so rows can be added or reordered freely. A
// row's warning is matched as part of the text, together with the path it has to name.
const Trouble kTroubles[] = {
    {"a journal of another database", [](Places& at) { foreignJournal(at, 4096, false); },
     Outcome::SavesToDisk, "set aside", "-wal", false},
    {"a journal of another database that has a preference table",
     [](Places& at) { foreignJournal(at, 4096, true); }, Outcome::SavesToDisk, "set aside", "-wal",
     false},
    {"a journal of another database with another page size",
     [](Places& at) { foreignJournal(at, 1024, true); }, Outcome::SavesToDisk, "set aside", "-wal",
     false},
    {"a journal that is not a journal",
     [](Places& at) { writeBytes(sideFile(at.file, "-wal"), std::string(5000, 'x')); },
     Outcome::SavesToDisk, nullptr, "", false},
    {"a read-only store file", [](Places& at) { fs::permissions(at.file, fs::perms(0444)); },
     Outcome::MemoryWithSave, "kept in memory only", "", true},
    {"a read-only save folder",
     [](Places& at) { fs::permissions(at.file.parent_path(), fs::perms(0555)); },
     Outcome::MemoryWithSave, "kept in memory only", "", true},
    {"the store is a link to a save elsewhere",
     [](Places& at) {
         // The good save can still be read through the link, yet the row expects no values: the
         // store must refuse the link, not follow it.
         fs::rename(at.file, at.elsewhere / "prefs.sqlite3");
         fs::create_symlink(at.elsewhere / "prefs.sqlite3", at.file);
     },
     Outcome::MemoryFromEmpty, "not a regular file", "", false},
    {"the store is a link to nowhere",
     [](Places& at) {
         fs::remove(at.file);
         // Opening the store through this link could create the missing file elsewhere, which the
         // second snapshot would show.
         fs::create_symlink(at.elsewhere / "missing", at.file);
     },
     Outcome::MemoryFromEmpty, "not a regular file", "", false},
    {"the store is a folder",
     [](Places& at) {
         fs::remove(at.file);
         fs::create_directory(at.file);
     },
     Outcome::MemoryFromEmpty, "not a regular file", "", false},
    {"the store is a named pipe",
     [](Places& at) {
         fs::remove(at.file);
         // A plain open of a pipe can block for good, so the type has to be known before the file
         // is opened.
         mkfifo(at.file.c_str(), 0644);
     },
     Outcome::MemoryFromEmpty, "not a regular file", "", false},
    {"the journal is a link to a file elsewhere",
     [](Places& at) {
         writeBytes(at.elsewhere / "notes.txt", "not the game's");
         // The database itself is sound here, so its values are still expected; only saving is
         // given up.
         fs::create_symlink(at.elsewhere / "notes.txt", sideFile(at.file, "-wal"));
     },
     Outcome::MemoryWithSave, "not a regular file", "-wal", false},
    {"the journal is a named pipe",
     [](Places& at) { mkfifo(sideFile(at.file, "-wal").c_str(), 0644); }, Outcome::MemoryWithSave,
     "not a regular file", "-wal", false},
    {"the shared-memory index is a link elsewhere",
     [](Places& at) {
         writeBytes(at.elsewhere / "index", std::string(32768, '\0'));
         fs::create_symlink(at.elsewhere / "index", sideFile(at.file, "-shm"));
     },
     Outcome::MemoryWithSave, "not a regular file", "-shm", false},
    {"the rollback journal is a link to nowhere",
     [](Places& at) {
         // A rollback journal created through this link would appear as a new file elsewhere.
         fs::create_symlink(at.elsewhere / "missing-journal", sideFile(at.file, "-journal"));
     },
     Outcome::MemoryWithSave, "not a regular file", "-journal", false},
    {"the values kept for the next start are a link elsewhere",
     [](Places& at) {
         writeBytes(at.elsewhere / "values", "longshot pending preferences 1\n4 5 Cash\n");
         // The file behind the link has to stay unread as well as unchanged: the row expects the
         // good save's values alone.
         fs::create_symlink(at.elsewhere / "values", sideFile(at.file, "-pending"));
     },
     Outcome::MemoryWithSave, "not a regular file", "-pending", false},
    // Links on the way to the save folder are the player's business, and common
    // (~/.local/share on another disk): only the store's own files must be plain files.
    {"the save folder is reached through a link",
     [](Places& at) {
         at.opened = at.elsewhere / "save-link";
         fs::create_directory_symlink(at.file.parent_path(), at.opened);
     },
     Outcome::SavesToDisk, nullptr, "", false},
    {"a folder above the save folder is a link",
     [](Places& at) {
         const fs::path home = at.file.parent_path().parent_path();
         // With the save in root/save, the game is given elsewhere/home-link/save, which leads
         // back to the same folder. The link points to a folder that contains it, so code that
         // walks the tree must not follow links.
         at.opened = at.elsewhere / "home-link" / at.file.parent_path().filename();
         fs::create_directory_symlink(home, at.elsewhere / "home-link");
     },
     Outcome::SavesToDisk, nullptr, "", false},
};

class PrefStoreBesideAGoodSave : public pref_store_test::SqlitePrefStore {};

TEST_F(PrefStoreBesideAGoodSave, TroubleNextToTheFileNeverLosesTheSaveNorTouchesWhatIsNotOurs) {
    for (const auto& trouble : kTroubles) {
        SCOPED_TRACE(trouble.name);
        // SetUp runs once for the whole test, so each row clears the folder itself.
        fs::remove_all(root_);
        Places at{file_, root_ / "elsewhere", folder_};
        fs::create_directories(at.elsewhere);
        writeGoodSave();
        trouble.make(at);
        // Both snapshots are taken after the trouble is made, so they hold the planted files too
        // and only what the store does can differ.
        const auto folderBefore = snapshot(folder_);
        const auto elsewhereBefore = snapshot(at.elsewhere);

        const OpenReport report =
            trouble.asUser ? playOneFrameAsUser(root_, at.opened) : playOneFrame(at.opened);
        std::string said;
        for (const auto& line : report.warnings)
            said += line + "\n";

        EXPECT_EQ(snapshot(at.elsewhere), elsewhereBefore) << "something not ours was touched";
        if (trouble.warning == nullptr) {
            EXPECT_TRUE(report.warnings.empty()) << said;
        } else {
            // One cause, one warning: a second line would mean that the store also stumbled over a
            // consequence of the first.
            EXPECT_EQ(report.warnings.size(), 1u) << said;
            EXPECT_NE(said.find(trouble.warning), std::string::npos) << said;
            // Built from the fixture's own path and not from the path the game was given; the rows
            // where those two differ expect no warning.
            const std::string path = sideFile(file_, trouble.namedPath).string();
            EXPECT_NE(said.find(path), std::string::npos) << "names " << path << "\n" << said;
        }
        EXPECT_TRUE(brokenFiles().empty()) << "a good save was taken for a damaged one";

        if (trouble.outcome == Outcome::MemoryFromEmpty) {
            EXPECT_EQ(report.kind, "memory");
            EXPECT_TRUE(report.values.empty());
        } else {
            EXPECT_EQ(report.kind, trouble.outcome == Outcome::SavesToDisk ? "disk" : "memory");
            // The report holds what was read before the frame was played, so Cash is compared with
            // 900 and not with 1050.
            EXPECT_EQ(report.values, goodSaveValues()) << said;
        }
        if (trouble.outcome != Outcome::SavesToDisk) {
            EXPECT_EQ(snapshot(folder_), folderBefore) << "a store kept in memory wrote files";
            // The rest reads the frame back from disk, where a store kept in memory has put
            // nothing.
            continue;
        }
        // The frame was saved, and the store opens as a plain one from now on.
        warnings_.clear();
        auto reopened = openPrefs();
        ASSERT_NE(onDisk(*reopened), nullptr) << allWarnings();
        EXPECT_EQ(reopened->GetInt("Cash"), goodSaveValues().at("Cash") + 150);
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
    }
}

TEST_F(PrefStoreBesideAGoodSave, AForeignJournalIsKeptWhereTheWarningSays) {
    writeGoodSave();
    foreignJournal({file_, root_, folder_}, 4096, true);
    // Read before the store opens, because opening it moves the journal away.
    const std::string journal = readBytes(sideFile(file_, "-wal"));

    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    expectGoodSave(*prefs);
    const auto setAside = filesStartingWith("prefs.sqlite3.foreign-");
    ASSERT_FALSE(setAside.empty());
    bool kept = false;
    // Other side files may be set aside under the same prefix, so one file has to satisfy both
    // conditions: the journal's exact bytes, and a name that a warning gives in full.
    for (const auto& path : setAside) {
        if (readBytes(path) == journal && warned(path.string())) kept = true;
    }
    EXPECT_TRUE(kept) << "the foreign journal was not kept as it was, under the name told\n"
                      << allWarnings();
}

TEST_F(PrefStoreBesideAGoodSave, ADamagedFileWithAForeignJournalIsStillMovedAsideWithIt) {
    fs::create_directories(folder_);
    // There is no good save in this test: the file is one repeated byte and does not begin with a
    // database header.
    writeBytes(file_, std::string(4096, '\x5a'));
    foreignJournal({file_, root_, folder_}, 4096, true);
    const std::string original = readBytes(file_);
    const std::string journal = readBytes(sideFile(file_, "-wal"));

    auto prefs = openPrefs();
    // Damage does not push the store into memory: with the old file out of the way it still opens
    // on disk.
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    EXPECT_TRUE(warned("damaged")) << allWarnings();
    const auto moved = brokenFiles();
    ASSERT_FALSE(moved.empty());
    // The first name in sorted order is the database, as its journal's name is the same with a
    // suffix. Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
    EXPECT_TRUE(readBytes(moved[0]) == original);
    EXPECT_TRUE(readBytes(sideFile(moved[0], "-wal")) == journal) << "the journal was parted "
                                                                     "from its file";
}

// A frame must not wait on another process's lock: the busy store keeps the frame's writes
// and takes them with a later frame.
TEST_F(PrefStoreBesideAGoodSave, AnotherWriterNeverHoldsUpAFrame) {
    engine::SqlitePrefOptions patient;
    // Far longer than the test should take, so that a single wait for the lock would break the
    // limit of half this time, 2.5 seconds.
    patient.busyTimeout = std::chrono::seconds(5);
    auto prefs = openPrefs(patient);
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    {
        RawDb writer(file_);
        // Takes the write lock at once, where a plain BEGIN would wait for the first write.
        writer.exec("BEGIN IMMEDIATE");
        const auto started = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= 3; ++frame) {
            prefs->SetInt("Cash", frame * 150);
            prefs->commitFrame();
        }
        // A frame without changes still has older writes to save, and neither it nor the flush may
        // wait for the lock.
        prefs->commitFrame();
        prefs->flush();
        const auto waited = std::chrono::steady_clock::now() - started;
        EXPECT_LT(waited, patient.busyTimeout / 2) << "a frame waited for the lock";
        // Five attempts meet the lock, three frames with a change, one without and the flush, but
        // the player is told once.
        EXPECT_EQ(warnings_.size(), 1u) << allWarnings();
        // The last frame set 3 * 150, and the game reads it back although nothing has reached the
        // file yet.
        EXPECT_EQ(prefs->GetInt("Cash"), 450);
        writer.exec("ROLLBACK");
    }
    // The lock is gone: the next frame saves what was kept, though it changes nothing.
    prefs->commitFrame();
    EXPECT_TRUE(warned("saving again")) << allWarnings();
    // A separate connection sees only what was committed, so this cannot be answered from the
    // store's memory.
    RawDb check(file_);
    EXPECT_EQ(check.queryInt("SELECT value FROM prefs WHERE key = 'Cash'"), 450);
}

// The game closes while another process holds the store's write lock: it waits a while,
// saying so, and what it still cannot write is kept beside the store for the next start.
TEST_F(PrefStoreBesideAGoodSave, ALockHeldAtCloseKeepsTheLastValuesForTheNextStart) {
    writeGoodSave();
    engine::SqlitePrefOptions options = fastOptions();
    options.closeWait = std::chrono::milliseconds(200);
    auto prefs = openPrefs(options);
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    {
        RawDb holder(file_);
        holder.exec("BEGIN IMMEDIATE");
        prefs->SetInt("Cash", 1050);
        prefs->commitFrame();
        // The result counts values that were lost. Here the lock outlasts the 200 ms wait, but the
        // value is kept in a file beside the store, so none is.
        EXPECT_EQ(prefs->close(), 0u) << allWarnings();
        holder.exec("ROLLBACK");
    }
    EXPECT_TRUE(warned("waiting up to")) << allWarnings();
    EXPECT_TRUE(warned(sideFile(file_, "-pending").string())) << allWarnings();
    prefs.reset();
    // Checked after the store object is gone, because the file has to outlive it until the next
    // start.
    ASSERT_TRUE(fs::is_regular_file(sideFile(file_, "-pending")));

    warnings_.clear();
    auto next = openPrefs();
    ASSERT_NE(onDisk(*next), nullptr) << allWarnings();
    EXPECT_EQ(next->GetInt("Cash"), 1050) << allWarnings();
    // Level was never changed and is not among the waiting writes, so it shows that the kept
    // values are added to the save and do not replace it.
    EXPECT_EQ(next->GetInt("Level"), goodSaveValues().at("Level"));
    EXPECT_TRUE(warned("taken into")) << allWarnings();
    EXPECT_FALSE(fs::exists(sideFile(file_, "-pending"))) << "saved, and still kept beside";
    next.reset();

    // The third start finds nothing left to take in and therefore says nothing.
    warnings_.clear();
    auto later = openPrefs();
    EXPECT_EQ(later->GetInt("Cash"), 1050);
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(PrefStoreBesideAGoodSave, ALockLetGoWhileClosingIsWaitedForAndNothingIsKeptBeside) {
    writeGoodSave();
    engine::SqlitePrefOptions options = fastOptions();
    // Much longer than the 150 ms for which the lock is held, so a slow machine does not turn this
    // into the case where waiting fails.
    options.closeWait = std::chrono::seconds(10);
    auto prefs = openPrefs(options);
    RawDb holder(file_);
    holder.exec("BEGIN IMMEDIATE");
    prefs->SetInt("Cash", 1050);
    prefs->commitFrame();
    // The connection belongs to this thread until the join; the main thread is busy in close() and
    // uses it again only afterwards.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        holder.exec("ROLLBACK");
    });
    EXPECT_EQ(prefs->close(), 0u);
    release.join();
    // Another game's commit is over in a moment: waited for without a word.
    EXPECT_FALSE(warned("waiting up to")) << allWarnings();
    EXPECT_FALSE(fs::exists(sideFile(file_, "-pending")));
    EXPECT_EQ(holder.queryInt("SELECT value FROM prefs WHERE key = 'Cash'"), 1050);
}

TEST_F(PrefStoreBesideAGoodSave, ValuesThatCanBeKeptNowhereAreCountedAsLost) {
    writeGoodSave();
    engine::SqlitePrefOptions options = fastOptions();
    options.closeWait = std::chrono::milliseconds(100);
    auto prefs = openPrefs(options);
    // The scratch name of the kept values is taken by something that is not ours.
    fs::path scratch = sideFile(file_, "-pending");
    scratch += "." + std::to_string(getpid());
    // A folder under that name cannot be opened as a file for writing, so the way out through kept
    // values is shut as well.
    fs::create_directory(scratch);
    RawDb holder(file_);
    holder.exec("BEGIN IMMEDIATE");
    prefs->SetInt("Cash", 1050);
    prefs->SetInt("Level", 4);
    prefs->commitFrame();
    // Both changed keys are counted: the lock blocks the database and the folder blocks the file
    // beside it.
    EXPECT_EQ(prefs->close(), 2u);
    holder.exec("ROLLBACK");
    EXPECT_TRUE(warned("lost 2 unsaved values")) << allWarnings();
    EXPECT_TRUE(fs::is_directory(scratch)) << "what was not ours was removed";
    EXPECT_FALSE(fs::exists(sideFile(file_, "-pending")));
}

TEST_F(PrefStoreBesideAGoodSave, KeptValuesThatAreNotOursAreMovedAsideAndTheSaveOpens) {
    writeGoodSave();
    writeBytes(sideFile(file_, "-pending"), "not the game's values\n");
    // Unlike a link in the same place, a plain file with foreign content does not cost the player
    // the store: it is moved away and saving goes on.
    auto prefs = openPrefs();
    ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
    expectGoodSave(*prefs);
    EXPECT_TRUE(warned("cannot be taken in")) << allWarnings();
    EXPECT_FALSE(fs::exists(sideFile(file_, "-pending")));
    // The narrower prefix shows that the kept values were moved and not the database.
    EXPECT_EQ(filesStartingWith("prefs.sqlite3.broken-pending-").size(), 1u);
}

}  // namespace
