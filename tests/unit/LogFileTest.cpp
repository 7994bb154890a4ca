// The log file a player attaches to a report: stamped lines, repeats counted, floods cut to
// an excerpt, and a file that cannot be written said so once.
#include "engine/LogFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "session/GameApp.h"

namespace {

namespace fs = std::filesystem;
using engine::LogFile;
using engine::LogLevel;

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty list, not an
// error.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// True when `line` starts with a stamp as "2027-01-04 16:30:12.345 ".
bool stamped(const std::string& line) {
    // A zero in the shape stands for any digit, and every other character must match exactly.
    // Digits are not range-checked, so month 99 would pass.
    static const std::string shape = "0000-00-00 00:00:00.000 ";
    if (line.size() < shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == '0' ? !digit : line[i] != shape[i]) return false;
    }
    return true;
}

// A line without its stamp, once the stamp is checked.
std::string unstamped(const std::string& line) {
    EXPECT_TRUE(stamped(line)) << line;
    // 24 is the length of the stamp including its trailing space.
    return stamped(line) ? line.substr(24) : line;
}

// Gives each test a directory of its own, named by process id and test name, so parallel runs do
// not share files. Leftovers under the same name are removed first.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("longshot-logfile-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        path_ = root_ / "longshot.log";
    }
    void TearDown() override { fs::remove_all(root_); }

    // Opens in append mode, so a second call within a test continues the same file. Later write
    // troubles are collected in troubles_.
    std::unique_ptr<LogFile> open() {
        std::string why;
        auto file = LogFile::open(
            path_, LogFile::Start::Append,
            [this](const std::string& text) { troubles_.push_back(text); }, why);
        EXPECT_NE(file, nullptr) << why;
        return file;
    }
    std::vector<std::string> unstampedLines() const {
        std::vector<std::string> lines;
        for (const auto& line : linesOf(path_))
            lines.push_back(unstamped(line));
        return lines;
    }

    fs::path root_;
    fs::path path_;
    std::vector<std::string> troubles_;
};

TEST_F(LogFileTest, EveryLineIsStampedAndALineThatRepeatsIsCounted) {
    {
        // The inner scope closes the file before it is read back.
        auto file = open();
        // 132 equal writes give one line and a count of 131. The count is written when a different
        // line arrives, here "stars_show".
        for (int shot = 0; shot < 132; ++shot)
            file->write(LogLevel::Info, "auto fire", "");
        file->write(LogLevel::Info, "stars_show", "");
        file->write(LogLevel::Warning, "no sound device", "");
        file->write(LogLevel::Warning, "no sound device", "");
        file->write(LogLevel::Info, "3", "the first weapon's place in the rack");
    }
    const std::vector<std::string> expected = {
        "info: auto fire",
        "info: (the line above came 131 more times)",
        "info: stars_show",
        "warning: no sound device",
        "warning: (the line above came 1 more time)",
        "info: 3 (the first weapon's place in the rack)",
    };
    EXPECT_EQ(unstampedLines(), expected);
    // The count of a last line that repeats is told when the file closes.
    {
        auto file = open();
        for (int shot = 0; shot < 5; ++shot)
            file->write(LogLevel::Info, "auto fire", "");
    }
    const auto lines = unstampedLines();
    // The reopened file adds two lines to the six before: "auto fire" once, and a count of 4 for
    // the other four writes.
    ASSERT_EQ(lines.size(), expected.size() + 2);
    EXPECT_EQ(lines.back(), "info: (the line above came 4 more times)");
}

TEST_F(LogFileTest, AHugeLineIsCutToAnExcerptAndControlCharactersAreEscaped) {
    {
        auto file = open();
        // The text is 6 + 20 * 1024 * 1024 = 20971526 bytes long, the total that the excerpt must
        // state.
        file->write(LogLevel::Warning, "a key " + std::string(20 * 1024 * 1024, 'k'), "");
        // The length 18 is given because the text contains a zero byte, at which a plain C string
        // would end. Escaping the line break keeps one message from looking like two log lines.
        file->write(LogLevel::Warning, std::string("Boot\0er\nfake: line", 18), "");
    }
    EXPECT_LT(fs::file_size(path_), 8u * 1024);
    const auto lines = unstampedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("(20971526 bytes in all)"), std::string::npos);
    EXPECT_EQ(lines[1], "warning: Boot\\x00er\\nfake: line");
}

// A full disk, played by a limit on the size of the files the process writes.
TEST_F(LogFileTest, AFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    // The size limit applies to a whole process, so it is set in a child and the test runner keeps
    // its own limits.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises this signal, which ends a process by default. Ignored, it
        // lets the write fail with an error that the log can handle.
        signal(SIGXFSZ, SIG_IGN);
        // With stamp and line break each line takes at least 37 bytes, so 256 bytes are used up by
        // the seventh of the hundred lines.
        const rlimit small{256, 256};
        setrlimit(RLIMIT_FSIZE, &small);
        int troubles = 0;
        std::string why;
        auto file = LogFile::open(
            path_, LogFile::Start::Append, [&](const std::string&) { ++troubles; }, why);
        if (!file) _exit(3);
        for (int line = 0; line < 100; ++line)
            file->write(LogLevel::Info, "line " + std::to_string(line), "");
        // Closed before the troubles are counted, so a second report made while closing would be
        // caught too.
        file.reset();
        // _exit skips the exit handlers and buffered output the child inherited from the test
        // runner.
        _exit(troubles == 1 ? 0 : 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // False if a signal ended the child, so a crash fails here and is not read as an exit code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: the trouble was not told exactly once";
    EXPECT_FALSE(linesOf(path_).empty()) << "the lines before the disk filled are kept";
}

TEST_F(LogFileTest, OnlyAPlainFileIsOpenedNeverALinkNorAPipe) {
    std::ofstream(root_ / "elsewhere") << "not the game's";
    fs::create_symlink(root_ / "elsewhere", root_ / "link.log");
    // With no reader at the other end, an ordinary blocking open for writing would hang on this
    // pipe, so the refusal must come without waiting.
    ASSERT_EQ(mkfifo((root_ / "pipe.log").c_str(), 0644), 0);
    for (const char* name : {"link.log", "pipe.log"}) {
        SCOPED_TRACE(name);
        std::string why;
        auto file = LogFile::open(root_ / name, LogFile::Start::Append, nullptr, why);
        EXPECT_EQ(file, nullptr);
        EXPECT_FALSE(why.empty());
    }
    // The link's target must be untouched: neither emptied nor appended to through the link.
    std::ifstream in(root_ / "elsewhere");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
}

// The game's own file: a run that rewrites its log moves no earlier run's log along.
TEST_F(LogFileTest, ARunThatRewritesItsLogLeavesTheOtherRunsLogsWhereTheyAre) {
    std::ofstream(root_ / "longshot.log") << "info: the player's last run\n";
    const fs::path own = root_ / "longshot.screenshot.log";
    std::ofstream(own) << "info: the last picture\n";
    session::GameApp::Options options;
    options.assets = LONGSHOT_TEST_ASSETS;
    options.logFile = own;
    options.rotateLogs = false;
    {
        // The app lives only in this scope, so its log is closed before the directory and file are
        // read.
        session::GameApp app(std::move(options));
        app.engine().log().info("this picture");
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing. A third name would
    // mean an older log had been moved aside.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"longshot.log", "longshot.screenshot.log"}));
    const auto lines = linesOf(own);
    // A single line shows that the earlier picture's text was replaced and not appended to.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(unstamped(lines[0]), "info: this picture");
}

}  // namespace
