#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "balance/OutputFile.h"

namespace {

namespace fs = std::filesystem;
using balance::OutputFile;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BalanceOutputFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "longshot-output-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Nothing but what the test put there: no temporary file is left behind.
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    fs::path folder_;
};

TEST_F(BalanceOutputFile, AReportReplacesTheOldOneWhole) {
    const fs::path report = folder_ / "report.html";
    OutputFile::write(report, "first");
    OutputFile::write(report, "second, longer");
    EXPECT_EQ(contents(report), "second, longer");
    EXPECT_EQ(entries(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(report.c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IRGRP) << "a report reads as any file the user makes";
}

// A write that fails halfway (the disk full, the file size limit reached) leaves the report
// of the run before as it was, and says why in the system's words.
TEST_F(BalanceOutputFile, AFailedWriteSaysWhyAndKeepsTheOldReport) {
    const fs::path summary = folder_ / "summary.json";
    OutputFile::write(summary, "{\"kept\": true}\n");
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string said;
    try {
        OutputFile::write(summary, std::string(100000, 'x'));
    } catch (const std::runtime_error& e) {
        said = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(said.find("cannot write " + summary.string() + ": File too large"), std::string::npos)
        << said;
    EXPECT_EQ(contents(summary), "{\"kept\": true}\n");
    EXPECT_EQ(entries(), 1u);
}

// Only a regular file is replaced: a pipe would hold the report up for ever, and a folder
// or a link is not the report's to take. Each is refused at once, naming the path, and left.
TEST_F(BalanceOutputFile, APipeAFolderOrALinkIsRefusedAndLeftAlone) {
    const fs::path pipe = folder_ / "pipe", dir = folder_ / "dir", link = folder_ / "link";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(dir);
    fs::create_symlink(folder_ / "elsewhere", link);
    for (const fs::path& path : {pipe, dir, link}) {
        SCOPED_TRACE(path.string());
        EXPECT_NE(OutputFile::refusal(path).find(path.string() + " is not a regular file"),
                  std::string::npos);
        EXPECT_THROW(OutputFile::write(path, "x"), std::runtime_error);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(OutputFile::refusal(folder_ / "new.svg"), "");
}

}  // namespace
