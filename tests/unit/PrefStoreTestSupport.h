/*
 * Gives the preference-store tests a scratch folder per test, ways to open the store in it, and
 * ways to look at its files from outside. The fixture sets its paths in SetUp but creates nothing
 * there, so a test either writes a good save first or opens the store on a folder that does not
 * exist yet. Backends opened through the fixture report into one shared list of warnings, which
 * tests search, print and clear between openings. RawDb and the byte helpers bypass the store, to
 * hold locks, plant foreign files and check what really reached the disk.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SqlitePrefBackend.h"

namespace pref_store_test {

namespace fs = std::filesystem;

// A second, plain connection to the same file: another process's view of it.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
        // A statement that meets another connection's lock is retried for up to two seconds before
        // it fails as busy.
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
    // Returns the first column of the first row, or -1 when there is no row or the statement
    // fails, so a stored -1 cannot be told from a failure. Statements that do not prepare stay
    // null, which step refuses and finalize ignores.
    int64_t queryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        int64_t value =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

inline fs::path sideFile(const fs::path& file, const char* suffix) {
    fs::path side = file;
    // Appends to the name itself: "a.db" with "-wal" gives "a.db-wal", where the / operator would
    // give a file inside "a.db".
    side += suffix;
    return side;
}

// The values a good save holds before something goes wrong beside it.
inline const std::map<std::string, int32_t>& goodSaveValues() {
    static const std::map<std::string, int32_t> values = {
        {"Cash", 900}, {"Level", 2}, {"unlocklevel", 3}, {"gun3", 1}, {"Weapon", 6}};
    return values;
}

// A scratch folder of the test's own, with the store's file in `folder_`.
class SqlitePrefStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time apart; what an earlier
        // process with the same id left is removed below.
        root_ = fs::temp_directory_path() /
                ("longshot-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root_);
        folder_ = root_ / "save";
        file_ = folder_ / engine::SqlitePrefBackend::kFileName;
    }
    void TearDown() override { fs::remove_all(root_); }

    std::unique_ptr<engine::PrefBackend> openBackend(
        engine::SqlitePrefOptions options = fastOptions()) {
        // The callback holds a pointer to the fixture, so the backend must be gone before the
        // fixture is.
        return engine::SqlitePrefBackend::open(
            folder_, [this](const std::string& line) { warnings_.push_back(line); }, options);
    }
    std::unique_ptr<engine::Prefs> openPrefs(engine::SqlitePrefOptions options = fastOptions()) {
        return std::make_unique<engine::Prefs>(openBackend(options));
    }
    static engine::SqlitePrefOptions fastOptions() {
        engine::SqlitePrefOptions options;
        // Short waits keep tests that hold a lock on purpose quick; tests about waiting set their
        // own.
        options.busyTimeout = std::chrono::milliseconds(50);
        options.closeWait = std::chrono::milliseconds(100);
        return options;
    }
    static engine::SqlitePrefBackend* onDisk(engine::Prefs& prefs) {
        // Null when the store fell back to another backend, which is how tests tell that the file
        // was really opened.
        return dynamic_cast<engine::SqlitePrefBackend*>(&prefs.backend());
    }
    static bool inMemory(engine::Prefs& prefs) {
        return dynamic_cast<engine::MemoryPrefBackend*>(&prefs.backend()) != nullptr;
    }

    // Writes the good save through the game's own store and closes it cleanly.
    void writeGoodSave() {
        fs::create_directories(folder_);
        auto prefs = openPrefs();
        ASSERT_NE(onDisk(*prefs), nullptr) << allWarnings();
        for (const auto& [key, value] : goodSaveValues())
            prefs->SetInt(key, value);
        prefs->flush();
        // The store is destroyed before the check, so that a warning given while closing counts
        // too.
        prefs.reset();
        ASSERT_TRUE(warnings_.empty()) << allWarnings();
    }
    static void expectGoodSave(const engine::Prefs& prefs) {
        for (const auto& [key, value] : goodSaveValues())
            EXPECT_EQ(prefs.GetInt(key), value) << key;
    }

    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        // Iterating a missing folder would throw, and a test may ask before the store has made it.
        if (!fs::exists(folder_)) return found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorted, a file comes before its own side files, as the
        // shorter name is a prefix of theirs.
        std::sort(found.begin(), found.end());
        return found;
    }
    // The prefix also matches names that go on with "pending-", so kept values moved aside are
    // counted here as well.
    std::vector<fs::path> brokenFiles() const { return filesStartingWith("prefs.sqlite3.broken-"); }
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

}  // namespace pref_store_test
