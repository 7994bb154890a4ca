#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "runner/CommandTable.h"
#include "runner/QueryEvaluator.h"
#include "runner/RefResolver.h"
#include "runner/RunContext.h"
#include "runner/ScriptParser.h"
#include "session/GameApp.h"
#include "session/TraceRecorder.h"

namespace runner {

struct RunOptions {
    std::string script;                     // a path, or "-" for standard input
    std::optional<std::string> scriptText;  // the script itself; `script` then only names it
    std::filesystem::path saveFolder;       // empty: the store is thrown away at the end
    std::string traceFile;                  // empty: no trace; "-": standard output
    bool keepTraceDigest = false;           // for a recorded or replayed window session
    std::filesystem::path assets;
    uint64_t seed = 1;
    engine::PrefBackend::Entries startingPrefs;  // without a save folder: the store's start
    std::filesystem::path logFile;               // empty: no log file (the trace has every line)
    bool rotateLogs = true;                      // as GameApp's
    std::function<void(engine::ComponentRegistry&)> extraClasses;  // tests
    std::function<void(CommandTable&)> extraCommands;              // tests
    // Takes over the app when every line has run and held (the window's screenshots go on
    // from where a script left the game); its result is the run's exit status.
    std::function<int(session::GameApp&, session::TraceRecorder&)> afterScript;
};

// `longshot run`: plays a script against the real scenes, headless and deterministic,
// and returns the exit status: 0 when every line ran and every `expect` held, 1 at the
// first `expect` that failed, 2 for anything the script gets wrong. Messages go to `err`
// as "SCRIPT:LINE: reason"; `print` lines (and the trace, for "-") go to `out`.
class ScriptRunner : public RunContext {
public:
    static constexpr double kDefaultFps = 60;
    // A script is a few hundred lines; far more is not a script.
    static constexpr size_t kLargestScript = 16 * 1024 * 1024;

    ScriptRunner(RunOptions options, std::ostream& out, std::ostream& err);
    ~ScriptRunner() override;

    int run();

    session::GameApp& app() override { return *app_; }
    std::shared_ptr<engine::GameObject> resolve(const std::string& ref) override;
    void setTarget(const std::shared_ptr<engine::GameObject>& enemy) override;
    double frameLength() const override { return 1.0 / fps_; }

    // How many frames `wait SECONDS` runs: ceil(SECONDS x fps), where a product within
    // rounding noise of a whole number is that number (3 s at 60 fps is 180 frames).
    static int64_t framesFor(double seconds, double fps);

private:
    // Where a wait's frames no longer fit a frame count.
    static constexpr double kFramesBeyondCount = 9.0e18;
    // A run whose trace did not reach its file, or whose store could not keep its changes,
    // fails with this status, as a usage error.
    static constexpr int kNotWritten = 2;

    std::string readScript() const;
    bool traceWritten();
    void openTrace();
    void openApp();
    int runCommands(const std::vector<Command>& commands);
    void execute(const Command& command);
    void checkAllowed(const Command& command, const CommandInfo& info) const;
    void registerCore();
    std::shared_ptr<engine::GameObject> target() const;
    void runFrames(int64_t count);
    void start(const std::string& scene);
    void call(const Command& command);
    void press(const std::string& ref);
    void expect(const Command& command);
    void finish();

    RunOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::ofstream traceFile_;
    std::unique_ptr<session::TraceRecorder> trace_;
    std::unique_ptr<session::GameApp> app_;
    size_t lostAtClose_ = 0;  // values of the save folder's store this run could not keep
    std::unique_ptr<RefResolver> refs_;
    std::unique_ptr<QueryEvaluator> queries_;
    std::unique_ptr<FieldAccess> fields_;
    CommandTable table_;
    double fps_ = kDefaultFps;
    int64_t frame_ = 0;
    std::weak_ptr<engine::GameObject> target_;
    bool struck_ = false;
};

}  // namespace runner
