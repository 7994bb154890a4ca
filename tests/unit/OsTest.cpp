/*
 * Checks how links leave the program: which texts count as links, how an accepted one reaches the
 * opener program, and what is logged when it is refused or the opener cannot start. The first and
 * last tests use the system backend with an opener of their own, while the middle one swaps in a
 * backend that only records calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Os.h"

namespace {

namespace fs = std::filesystem;

// The opener is a small script that writes each argument it gets in brackets on its own line, so a
// link that was split or altered would show in the file.
TEST(OsLinks, ReachTheHandlerAsOneArgumentWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / "longshot-os-test";
    fs::create_directories(dir);
    fs::path record = dir / "args";
    // A record left by an earlier run would end the wait below too soon.
    fs::remove(record);
    fs::path opener = dir / "opener";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(opener);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > "
               << record.string() << "\n";
    }
    fs::permissions(opener, fs::perms::owner_all);

    engine::Log log;
    auto backend = std::make_unique<engine::SystemOsBackend>([] {});
    backend->opener = opener.string();
    engine::Os os(std::move(backend), log);
    // Full of characters a shell would act on. If one read this text, it could split it or create
    // a file named "pwned".
    const std::string url = "https://example.invalid/a;touch${IFS}pwned;$(id)'\"`x`";
    os.OpenURL(url);

    // The opener runs on its own, so the test polls for up to 200 times 10 ms, about two seconds.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The script's redirect creates the file before the loop has written to it, so its existence
    // alone does not mean it is complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "[" + url + "]\n");
    EXPECT_FALSE(fs::exists("pwned"));
    fs::remove_all(dir);
}

TEST(OsLinks, RefuseWhatIsNotAUrlWithAScheme) {
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case& c : {Case{"https://example.invalid/page", true}, Case{"mailto:a@b.c", true},
                          Case{"market://details?id=x", true}, Case{"www.example.com", false},
                          Case{"", false}, Case{"-rf", false}, Case{"1http://x", false},
                          Case{"http://a b", false}, Case{"http:", false}})
        EXPECT_EQ(engine::Os::isUrlWithScheme(c.text), c.accepted) << c.text;

    engine::Log log;
    std::vector<std::string> warnings;
    log.addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    struct Recorder : engine::OsBackend {
        std::vector<std::string> urls;
        void openUrl(const std::string& url) override { urls.push_back(url); }
        void quit() override {}
    };
    auto recorder = std::make_unique<Recorder>();
    // Kept before the move so the test can still look into the backend that os now owns.
    auto* seen = recorder.get();
    engine::Os os(std::move(recorder), log);
    // Text that starts like a command option must never reach the backend, and leaves exactly one
    // warning.
    os.OpenURL("--help");
    EXPECT_TRUE(seen->urls.empty());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(OsLinks, WithoutAProgramToOpenThemTheLogSaysWhy) {
    engine::Log log;
    std::vector<std::string> warnings;
    log.addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Warning) warnings.push_back(text);
    });
    auto backend = std::make_unique<engine::SystemOsBackend>([] {});
    backend->opener = "longshot-no-such-opener";  // searched on the PATH, as xdg-open is
    engine::Os os(std::move(backend), log);
    os.OpenURL("https://example.invalid/page");
    ASSERT_EQ(warnings.size(), 1u);
    // The whole message is compared, including the system's own wording for a missing file.
    EXPECT_EQ(warnings[0],
              "Could not open the link \"https://example.invalid/page\": longshot-no-such-opener "
              "could not be started (No such file or directory)");
}

}  // namespace
