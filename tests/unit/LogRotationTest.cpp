/*
 * Checks how earlier runs' logs are moved back one name each before a new run writes its own,
 * first on the rotation functions alone and then through a whole game given a log file. Every test
 * works in a scratch folder of its own. One helper lays out a folder from a map and another reads
 * it back into the same kind of map, so a case can compare the complete contents before and after.
 * Failures are provoked with real obstacles on disk, and are expected back as a message or a
 * logged warning while the game goes on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/LogRotation.h"
#include "session/GameApp.h"

namespace {

namespace fs = std::filesystem;

// What a log folder holds: file name to its text, or kFolder for a folder of that name.
using Folder = std::map<std::string, std::string>;
// Stands for a folder in both directions, so no case may use this as the text of a file: it would
// be laid, and compared, as a folder.
const std::string kFolder = "<folder>";

class LogRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs running at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() /
                ("longshot-logs-" + std::to_string(getpid()) + "-" + info->name());
        // Process ids come round again, so a run that was killed may have left this very folder;
        // its files would turn up in the comparisons.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so a link that points back
    // at root_ does no harm here.
    void TearDown() override { fs::remove_all(root_); }

    // Only adds to the folder and clears nothing. Each stream is a temporary that closes at the
    // end of its statement, so the text is on disk when this returns.
    void lay(const fs::path& folder, const Folder& files) const {
        fs::create_directories(folder);
        for (const auto& [name, text] : files) {
            if (text == kFolder)
                fs::create_directories(folder / name);
            else
                std::ofstream(folder / name) << text;
        }
    }
    // A folder that does not exist reads the same as an empty one; a test that cares about the
    // difference must ask for the folder itself. Subfolders, and links to folders, are noted but
    // not entered.
    static Folder read(const fs::path& folder) {
        Folder out;
        if (!fs::is_directory(folder)) return out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_directory()) {
                out[entry.path().filename().string()] = kFolder;
                continue;
            }
            std::ifstream in(entry.path());
            std::stringstream text;
            // An empty file sets the fail bit of text here, but str() still gives "", which is
            // what the maps hold for it.
            text << in.rdbuf();
            out[entry.path().filename().string()] = text.str();
        }
        return out;
    }

    fs::path root_;
};

TEST_F(LogRotationTest, EachRunsLogHasItsName) {
    const fs::path log = root_ / "longshot.log";
    EXPECT_EQ(engine::LogRotation::runLog(log, 0), log);
    EXPECT_EQ(engine::LogRotation::runLog(log, 1), root_ / "longshot.old.log");
    EXPECT_EQ(engine::LogRotation::runLog(log, 4), root_ / "longshot.old.4.log");
}

TEST_F(LogRotationTest, KeepsTheLastRunsAndDropsOnlyTheOldest) {
    struct Case {
        const char* what;
        Folder before;
        Folder after;
        std::string problem;  // a part of the message, "" for none
    };
    // Every log moves by exactly one place and gaps are not closed: with only longshot.log and
    // old.3 there, they become old and old.4. When a folder blocks a place, the newer logs stay
    // too, since moving them on would overwrite the one that could not move.
    const Case cases[] = {
        {"no logs yet", {}, {}, ""},
        {"the first run's", {{"longshot.log", "a"}}, {{"longshot.old.log", "a"}}, ""},
        {"some runs'",
         {{"longshot.log", "c"}, {"longshot.old.log", "b"}, {"longshot.old.2.log", "a"}},
         {{"longshot.old.log", "c"}, {"longshot.old.2.log", "b"}, {"longshot.old.3.log", "a"}},
         ""},
        {"the full set: the oldest goes",
         {{"longshot.log", "e"},
          {"longshot.old.log", "d"},
          {"longshot.old.2.log", "c"},
          {"longshot.old.3.log", "b"},
          {"longshot.old.4.log", "a"}},
         {{"longshot.old.log", "e"},
          {"longshot.old.2.log", "d"},
          {"longshot.old.3.log", "c"},
          {"longshot.old.4.log", "b"}},
         ""},
        {"a gap in the runs",
         {{"longshot.log", "b"}, {"longshot.old.3.log", "a"}},
         {{"longshot.old.log", "b"}, {"longshot.old.4.log", "a"}},
         ""},
        {"other files are no logs of ours",
         {{"longshot.log", "b"}, {"notes.txt", "mine"}, {"longshot.old.5.log", "x"}},
         {{"longshot.old.log", "b"}, {"notes.txt", "mine"}, {"longshot.old.5.log", "x"}},
         ""},
        {"a folder in a log's place stops the moving there: nothing is overwritten",
         {{"longshot.log", "c"}, {"longshot.old.log", "b"}, {"longshot.old.2.log", kFolder}},
         {{"longshot.log", "c"}, {"longshot.old.log", "b"}, {"longshot.old.2.log", kFolder}},
         "longshot.old.2.log is not a plain file"},
        {"a folder in the oldest place",
         {{"longshot.log", "b"}, {"longshot.old.3.log", "a"}, {"longshot.old.4.log", kFolder}},
         {{"longshot.log", "b"}, {"longshot.old.3.log", "a"}, {"longshot.old.4.log", kFolder}},
         "longshot.old.4.log is not a plain file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, because lay would otherwise mix its files with what the case
        // before left.
        const fs::path folder = root_ / std::to_string(n++) / "longshot";
        lay(folder, c.before);
        std::string problem = engine::LogRotation::rotate(folder / "longshot.log");
        EXPECT_EQ(read(folder), c.after);
        // Searching for "" succeeds in any string, so a case without a problem has to compare the
        // whole message.
        if (c.problem.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST_F(LogRotationTest, MakesTheFolderOrSaysWhyNot) {
    const fs::path fresh = root_ / "state" / "longshot";
    EXPECT_EQ(engine::LogRotation::rotate(fresh / "longshot.log"), "");
    EXPECT_TRUE(fs::is_directory(fresh));

    // A plain file as a parent stops the folder from being made even for root, whom permission
    // bits would not stop.
    std::ofstream(root_ / "taken") << "a file where the folder should be";
    std::string problem =
        engine::LogRotation::rotate(root_ / "taken" / "longshot" / "longshot.log");
    EXPECT_NE(problem.find("the log folder " + (root_ / "taken" / "longshot").string() +
                           " cannot be made"),
              std::string::npos)
        << problem;
}

TEST_F(LogRotationTest, AGameStartsItsOwnLogAfterMovingTheLastRunsBack) {
    const fs::path folder = root_ / "longshot";
    // Nothing stands in old.3, so nothing needs the place of old.4 and the oldest log survives: it
    // goes only when a newer one takes its name.
    lay(folder, {{"longshot.log", "info: the last run\n"}, {"longshot.old.4.log", "oldest"}});
    session::GameApp::Options options;
    options.assets = LONGSHOT_TEST_ASSETS;
    options.logFile = folder / "longshot.log";
    {
        // The inner block destroys the app before the folder is read, so its log is finished by
        // then.
        session::GameApp app(std::move(options));
        app.engine().log().info("this run");
    }
    Folder after = read(folder);
    EXPECT_EQ(after["longshot.old.log"], "info: the last run\n");
    // Every line is stamped with the moment it was written: "2027-01-04 16:30:12.345 ".
    const std::string line = after["longshot.log"];
    // The stamp is 10 characters of date, a space, 12 of time and a space: 24. The size is
    // asserted because substr and the digit checks below would run past the end of a shorter line.
    ASSERT_EQ(line.size(), 24 + std::string("info: this run\n").size()) << line;
    EXPECT_EQ(line.substr(24), "info: this run\n");
    for (size_t digit : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22})
        EXPECT_TRUE(line[digit] >= '0' && line[digit] <= '9') << line;
    EXPECT_EQ(after["longshot.old.4.log"], "oldest");
}

// The game with its log file somewhere it cannot be: a warning that says where, and the
// game runs on as without a log file.
TEST_F(LogRotationTest, AGameWhoseLogCannotBeWrittenStillRuns) {
    std::ofstream(root_ / "taken") << "a file where the log folder should be";
    struct Where {
        const char* what;
        fs::path log;
        std::string warning;
    };
    lay(root_ / "linked", {{"longshot.old.log", "a"}});
    // The link leads to a folder, so the path exists but is no plain file.
    fs::create_directory_symlink(root_, root_ / "linked" / "longshot.log");
    const Where places[] = {
        {"under a file", root_ / "taken" / "longshot" / "longshot.log",
         "the log file " + (root_ / "taken" / "longshot" / "longshot.log").string() +
             " cannot be written"},
        {"a link to a folder in its place", root_ / "linked" / "longshot.log",
         "is not a plain file"},
    };
    for (const Where& place : places) {
        SCOPED_TRACE(place.what);
        session::GameApp::Options options;
        options.assets = LONGSHOT_TEST_ASSETS;
        options.logFile = place.log;
        // Declared before app, so it outlives the app whose listener writes to it by reference.
        std::vector<std::string> warnings;
        options.traceListener = [&](const std::string& kind, const engine::Trace::Fields& f) {
            if (kind == "log") warnings.push_back(f.value("text", ""));
        };
        session::GameApp app(std::move(options));
        app.start("MainMenu");
        for (int i = 0; i < 3; ++i)
            app.step(1.0 / 60);
        // Three steps make exactly three frames; starting the scene counts none.
        EXPECT_EQ(app.engine().time().frameCount, 3);
        bool warned = false;
        for (const auto& line : warnings)
            warned = warned || line.find(place.warning) != std::string::npos;
        EXPECT_TRUE(warned) << "no warning with \"" << place.warning << "\"";
    }
    // The link is left alone, and the older log kept.
    EXPECT_TRUE(fs::is_symlink(root_ / "linked" / "longshot.log"));
    // The older log had moved from old to old.2 before the link was reached: an obstacle stops
    // only the moves that come after it, from the oldest to the newest.
    EXPECT_EQ(read(root_ / "linked")["longshot.old.2.log"], "a");
    EXPECT_TRUE(fs::exists(root_ / "taken"));
}

}  // namespace
