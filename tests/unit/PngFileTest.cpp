/*
 * Checks that writing a PNG either replaces the named file completely or leaves the folder as it
 * was. Each test works in a scratch folder made for it, calls render::writePng, then compares file
 * contents and the list of names, so a leftover temporary file fails the test as well. The failing
 * write runs in a forked child, which keeps its file-size limit out of the test process.
 */
#include "render/PngFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; clearing the folder
        // first removes what an earlier run with the same id may have left.
        folder_ = fs::temp_directory_path() / ("longshot-png-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A picture big enough not to fit a small file-size limit.
    static std::vector<uint8_t> noise(int width, int height) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        uint32_t state = 12345;
        for (auto& byte : rgb) {
            // A fixed seed gives the same bytes on each run. The byte is taken from the higher
            // bits because the lowest bits of such a generator repeat quickly and would compress
            // well.
            state = state * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(state >> 16);
        }
        return rgb;
    }
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(PngFile, APictureIsWrittenWhereNamedAndNothingElseIsLeft) {
    const fs::path shot = folder_ / "shot.png";
    std::ofstream(shot) << "an older picture";
    std::string error;
    ASSERT_TRUE(render::writePng(shot.string(), 4, 3, noise(4, 3), error)) << error;
    // The PNG signature has its three letters after one leading non-text byte.
    EXPECT_EQ(readAll(shot).substr(1, 3), "PNG");
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"shot.png"});
}

// A full disk, played by a limit on the size of the files the process writes.
TEST_F(PngFile, AWriteThatFailsLeavesTheFileItNamedAsItWas) {
    const fs::path shot = folder_ / "shot.png";
    const std::string before = "the picture of an earlier run";
    std::ofstream(shot) << before;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process when it passes the limit; ignored, it lets the
        // write fail with an error that writePng can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string error;
        // The raw picture is 256 * 256 * 3 = 196608 bytes of noise, far above the limit of 4096.
        const bool written = render::writePng(shot.string(), 256, 256, noise(256, 256), error);
        // _exit skips the fixture's TearDown, which would otherwise delete the folder the parent
        // still has to inspect.
        _exit(written ? 1 : error.find(shot.string()) != std::string::npos ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written past the limit, 2: the message names no file";
    EXPECT_EQ(readAll(shot), before);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"shot.png"}) << "a scratch file was left";
}

TEST_F(PngFile, WhatIsNotAPlainFileIsRefusedAndLeftAlone) {
    const fs::path target = folder_ / "elsewhere.png";
    std::ofstream(target) << "not the game's";
    const fs::path link = folder_ / "link.png";
    fs::create_symlink(target, link);
    const fs::path folder = folder_ / "folder.png";
    fs::create_directory(folder);
    for (const fs::path& path : {link, folder}) {
        SCOPED_TRACE(path.string());
        std::string error;
        EXPECT_FALSE(render::writePng(path.string(), 4, 3, noise(4, 3), error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(folder));
    // The link's target is checked too, since a write that followed the link would change this
    // file and leave the link itself intact.
    EXPECT_EQ(readAll(target), "not the game's");
    EXPECT_EQ(namesInFolder(),
              (std::vector<std::string>{"elsewhere.png", "folder.png", "link.png"}));
}

}  // namespace
