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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SaveFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::MemoryPrefBackend;
using engine::Prefs;
using engine::SqlitePrefBackend;
using engine::SqlitePrefOptions;

// A second, plain connection to the same file: another process's view of it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    int64_t queryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        int64_t value =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class SqlitePrefStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("longshot-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root_);
        folder_ = root_ / "save";
        file_ = folder_ / SqlitePrefBackend::kFileName;
    }
    void TearDown() override { fs::remove_all(root_); }

    std::unique_ptr<engine::PrefBackend> openBackend(SqlitePrefOptions options = fastOptions()) {
        return SqlitePrefBackend::open(
            folder_, [this](const std::string& line) { warnings_.push_back(line); }, options);
    }
    std::unique_ptr<Prefs> openPrefs(SqlitePrefOptions options = fastOptions()) {
        return std::make_unique<Prefs>(openBackend(options));
    }
    static SqlitePrefOptions fastOptions() {
        SqlitePrefOptions options;
        options.busyTimeout = std::chrono::milliseconds(50);
        return options;
    }
    static SqlitePrefBackend* onDisk(Prefs& prefs) {
        return dynamic_cast<SqlitePrefBackend*>(&prefs.backend());
    }

    std::vector<fs::path> brokenFiles() const {
        std::vector<fs::path> found;
        if (!fs::exists(folder_)) return found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    bool warned(const std::string& part) const {
        for (const auto& line : warnings_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string allWarnings() const {
        std::string joined;
        for (const auto& line : warnings_)
            joined += line + "\n";
        return joined;
    }

    fs::path root_;
    fs::path folder_;
    fs::path file_;
    std::vector<std::string> warnings_;
};

TEST_F(SqlitePrefStore, AbsentKeysReadZeroAndWrittenValuesSurviveAReopen) {
    folder_ = root_ / "not" / "there" / "yet";
    file_ = folder_ / SqlitePrefBackend::kFileName;
    {
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        EXPECT_EQ(prefs->GetInt("Cash"), 0);
        EXPECT_FALSE(prefs->HasKey("Cash"));

        prefs->SetInt("Cash", 150);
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
    EXPECT_EQ(store->commits(), 1);
    EXPECT_EQ(version(), before) << "the file changed though no value did";

    prefs->SetInt("Weapon", 4);
    prefs->commitFrame();
    EXPECT_EQ(store->commits(), 2);
    EXPECT_NE(version(), before);
    EXPECT_EQ(observer.queryInt("SELECT value FROM prefs WHERE key = 'Weapon'"), 4);
}

struct DamagedFile {
    const char* name;
    void (*damage)(const fs::path& file);
};

void writeGarbage(const fs::path& file) {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 251);
    writeBytes(file, bytes);
    writeBytes(fs::path(file) += "-wal", "not a journal either");
}

void writeForeignDatabase(const fs::path& file) {
    RawDb db(file);
    db.exec("CREATE TABLE scores (player TEXT, points REAL); INSERT INTO scores VALUES ('a', 1)");
}

void writeTableOfAnotherShape(const fs::path& file) {
    RawDb db(file);
    db.exec("CREATE TABLE prefs (name TEXT, value INTEGER, key TEXT PRIMARY KEY)");
}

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
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        warnings_.clear();
        damaged.damage(file_);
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
        ASSERT_EQ(warnings_.size(), 1u) << allWarnings();
        EXPECT_TRUE(warned(file_.string())) << allWarnings();
        EXPECT_TRUE(warned("damaged")) << allWarnings();

        const auto moved = brokenFiles();
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(warned(moved[0].string())) << allWarnings();
        EXPECT_TRUE(readBytes(moved[0]) == original) << "the damaged file was altered";
        if (hadJournal) {
            const fs::path movedJournal = fs::path(moved[0]) += "-wal";
            EXPECT_TRUE(readBytes(movedJournal) == originalJournal) << "its journal was not kept";
        }

        warnings_.clear();
        auto reopened = openPrefs();
        EXPECT_EQ(reopened->GetInt("Cash"), 150);
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
    }
}

TEST_F(SqlitePrefStore, AnEmptyFileIsANewStoreNotADamagedOne) {
    // What a crash right after creating the file leaves behind.
    fs::create_directories(folder_);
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
        holder.exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('Level', 3)");

        auto prefs = openPrefs();
        EXPECT_NE(dynamic_cast<MemoryPrefBackend*>(&prefs->backend()), nullptr);
        EXPECT_TRUE(warned("in use")) << allWarnings();
        EXPECT_TRUE(brokenFiles().empty());
        holder.exec("ROLLBACK");
    }

    // A holder that lets go within the wait: the store opens as usual.
    warnings_.clear();
    RawDb holder(file_);
    holder.exec("BEGIN EXCLUSIVE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.exec("ROLLBACK");
    });
    SqlitePrefOptions patient;
    patient.busyTimeout = std::chrono::seconds(10);
    auto prefs = openPrefs(patient);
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
        writer.exec("BEGIN IMMEDIATE");
        prefs->SetInt("Cash", 150);
        prefs->commitFrame();
        prefs->SetInt("Level", 2);
        prefs->commitFrame();
        EXPECT_EQ(warnings_.size(), 1u) << allWarnings();
        EXPECT_TRUE(warned("could not save")) << allWarnings();
        EXPECT_EQ(prefs->GetInt("Cash"), 150) << "the game keeps seeing its own writes";
        writer.exec("ROLLBACK");
    }
    prefs->flush();
    EXPECT_TRUE(warned("saving again")) << allWarnings();
    prefs.reset();

    warnings_.clear();
    auto reopened = openPrefs();
    EXPECT_EQ(reopened->GetInt("Cash"), 150);
    EXPECT_EQ(reopened->GetInt("Level"), 2);
    EXPECT_TRUE(warnings_.empty()) << allWarnings();
}

TEST_F(SqlitePrefStore, WithoutAUsableFolderTheGameStillGetsAStoreInMemory) {
    fs::create_directories(root_);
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
    if (dynamic_cast<SqlitePrefBackend*>(backend.get()) == nullptr) _exit(3);
    Prefs prefs(std::move(backend));
    for (int32_t frame = prefs.GetInt("Frame") + 1; frame < 1000000; ++frame) {
        prefs.SetInt("Frame", frame);
        prefs.SetInt("Mirror", -frame);
        prefs.commitFrame();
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
        while (read(fds[0], &reported, sizeof reported) == ssize_t(sizeof reported)) {
            lastCommitted = reported;
        }
        close(fds[0]);

        warnings_.clear();
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        EXPECT_TRUE(warnings_.empty()) << allWarnings();
        const int32_t stored = prefs->GetInt("Frame");
        EXPECT_GE(stored, lastCommitted);
        EXPECT_LE(stored, lastCommitted + 1) << "only the frame in progress may be extra";
        EXPECT_EQ(prefs->GetInt("Mirror"), -stored) << "a frame was saved by halves";
    }
    EXPECT_TRUE(brokenFiles().empty());
}

// Sets (or clears, for nullopt) an environment variable for one scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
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
    EnvironmentVariable home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(engine::defaultSaveFolder(), fs::path(c.expected));
    }
}

}  // namespace
