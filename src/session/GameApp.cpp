/*
 * Puts one run of the game together and drives it frame by frame. The constructor makes the store
 * and the system backend, hands both to the engine, then adds the log, the component classes, the
 * scene loader and the services, in an order where later steps find the earlier ones ready. Each
 * frame runs the hooks, then the engine, then settles a quit raised on the way. At the end the
 * scene objects go first, then the store is closed, then the services go.
 */
#include "session/GameApp.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

#include "engine/LogFile.h"
#include "engine/LogRepeats.h"
#include "engine/LogRotation.h"
#include "engine/SqlitePrefBackend.h"
#include "session/AppServices.h"
#include "session/GameClasses.h"
#include "session/PrebuiltScenes.h"
#include "session/RecordingOsBackend.h"
#include "state/SceneNames.h"

namespace session {

std::filesystem::path GameApp::scenesFolder(const std::filesystem::path& assets) {
    auto nested = assets / "scenes";
    std::error_code error;
    if (std::filesystem::is_directory(nested, error)) return nested;
    // A folder that cannot be opened or read sets error, which ends the loop instead of throwing.
    for (std::filesystem::directory_iterator it(assets, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".json") return assets;
    // Neither layout was found: the caller gets DIR/scenes although no such folder is there.
    return nested;
}

GameApp::GameApp(Options options) : options_(std::move(options)) {
    engine::EngineServices services;
    services.prefs = openStore();
    services.os = makeOs();
    services.seed = options_.seed;  // silent audio: the engine's default
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    // Added before the log's sinks and the held warnings, so that it is listening when they write.
    if (options_.traceListener) engine_->trace().addListener(options_.traceListener);
    installLog();
    // Written only now, so that they reach the sinks that installLog() has just added.
    for (const auto& warning : earlyWarnings_)
        engine_->log().warning(warning);
    earlyWarnings_.clear();
    engine_->setSaveFolder(options_.saveFolder);

    registerGameClasses(engine_->registry());
    if (options_.extraClasses) options_.extraClasses(engine_->registry());
    scenes_ =
        std::make_unique<engine::SceneLoader>(scenesFolder(options_.assets), engine_->registry());
    if (auto plans = PrebuiltScenes::get()) scenes_->usePrebuilt(plans);
    // The builder reads scenes_ at each call, so the loader has to live as long as scenes can
    // still be built.
    engine_->setSceneBuilder(
        [this](engine::Engine& e, const std::string& scene) { scenes_->build(e, scene); });
    installAppServices(*this);
}

// Hooks may point into the services, so they are dropped before them. Popping from the back fixes
// the order, last provided first, which clear() would not promise.
GameApp::~GameApp() {
    close();
    frameHooks_.clear();
    while (!services_.empty())
        services_.pop_back();
}

size_t GameApp::close() {
    if (closed_) return lostAtClose_;
    // Raised before the work, so a second call, such as the destructor's after a close by hand,
    // only returns the count already kept.
    closed_ = true;
    // Scene objects go first: their last steps may still call into the services.
    engine_->shutdown();
    lostAtClose_ = engine_->prefs().close();
    return lostAtClose_;
}

std::unique_ptr<engine::PrefBackend> GameApp::openStore() {
    if (options_.saveFolder.empty())
        return std::make_unique<engine::MemoryPrefBackend>(options_.startingPrefs);
    // The store warns while it opens, before the engine and its log exist, and again on
    // any later trouble: early warnings wait for the log, late ones go to standard error.
    auto warn = [this](const std::string& text) {
        // This member is declared before engine_ and so is destroyed after it: a warning that
        // comes while the engine goes down still has a place to be kept.
        lastStoreWarning_ = text;
        // Three states: a live engine logs the text, no engine yet holds it back, and an engine
        // pointer still set while the engine no longer exists leaves only standard error.
        if (engine_ && engine::Engine::exists())
            engine_->log().warning(text);
        else if (!engine_)
            earlyWarnings_.push_back(text);
        else
            std::cerr << "longshot: " << text << '\n';
    };
    return engine::SqlitePrefBackend::open(options_.saveFolder, warn);
}

// Headless is tested first, so withholdLinks counts only in a window session. With each backend a
// quit just raises the flag, and the code that asked for it runs on.
std::unique_ptr<engine::OsBackend> GameApp::makeOs() {
    auto onQuit = [this] { quitRequested_ = true; };
    if (options_.headless) return std::make_unique<RecordingOsBackend>(onQuit);
    if (options_.withholdLinks) return std::make_unique<RecordingOsBackend>(onQuit, false);
    return std::make_unique<engine::SystemOsBackend>(onQuit);
}

void GameApp::installLog() {
    const engine::Trace& trace = engine_->trace();
    engine_->log().addSink([&trace](engine::LogLevel level, const std::string& text) {
        if (trace.enabled())
            trace.emit("log", {{"level", engine::logLevelName(level)}, {"text", text}});
    });
    // The console goes first, so that it also shows the warnings openLogFile() gives about the
    // file.
    if (options_.logToStderr) addConsoleLog();
    if (!options_.logFile.empty()) openLogFile();
}

void GameApp::addConsoleLog() {
    // Lines come from notice threads too; a line that repeats is counted, as in the file.
    struct Console {
        std::mutex mutex;
        engine::LogRepeats repeats;
    };
    // Shared because a sink kept as a std::function must be copyable, and a mutex is not.
    auto console = std::make_shared<Console>();
    engine_->log().addReaderSink([console, least = options_.consoleLevel](engine::LogLevel level,
                                                                          const std::string& text,
                                                                          std::string_view about) {
        // Dropped before the repeat count sees it, so a hidden line neither counts as a repeat nor
        // breaks a row of them.
        if (level < least) return;
        std::lock_guard lock(console->mutex);
        // Read before take() is given the new line: if a warning repeated and an info line
        // follows, the repeats line is still marked as a warning.
        const engine::LogLevel previous = console->repeats.lastLevel();
        size_t unshown = 0;
        if (!console->repeats.take(level, text, about, unshown)) return;
        if (unshown > 0)
            std::cerr << engine::logLevelName(previous) << ": "
                      << engine::LogRepeats::repeatsLine(unshown) << '\n';
        std::cerr << engine::logLevelName(level) << ": " << engine::Log::readable(text)
                  << (about.empty() ? "" : " (" + engine::Log::readable(about) + ")") << '\n';
    });
}

void GameApp::openLogFile() {
    // The last few runs' logs are kept beside this run's. When they cannot be moved along,
    // this run's lines go after the last run's rather than over them. A run that always
    // rewrites its own file moves nothing.
    const auto& path = options_.logFile;
    std::string rotation;
    if (options_.rotateLogs) {
        rotation = engine::LogRotation::rotate(path);
    } else {
        // The error is not looked at here; a folder that could not be made shows when the file is
        // opened.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
    }
    std::string why;
    auto file = engine::LogFile::open(
        path,
        options_.rotateLogs ? engine::LogFile::Start::Append : engine::LogFile::Start::Truncate,
        [](const std::string& trouble) { std::cerr << "longshot: " << trouble << '\n'; }, why);
    // Noted before the move below, which leaves file null and would make a good open look like a
    // failed one.
    const bool opened = file != nullptr;
    if (opened) {
        std::shared_ptr<engine::LogFile> shared = std::move(file);
        engine_->log().addReaderSink(
            [shared](engine::LogLevel level, const std::string& text, std::string_view about) {
                shared->write(level, text, about);
            });
    }
    // Reported after the file's sink is in place, so that the new log itself carries the warning.
    if (!rotation.empty())
        engine_->log().warning("the logs of the last runs are not all kept: " + rotation);
    if (!opened)
        engine_->log().warning("the log file " + path.string() + " cannot be written (" + why +
                               "): this run keeps no log file");
}

bool GameApp::hasScene(const std::string& name) const {
    auto names = scenes_->sceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void GameApp::start(const std::string& firstScene) {
    // Set before the loads, so started() is true even when one of them throws.
    started_ = true;
    engine_->loadSceneNow(state::scenes::Splash);
    if (firstScene != state::scenes::Splash) engine_->loadSceneNow(firstScene);
    settleQuit();
}

// The flag is tested once, at the top: a quit raised by a hook still lets this frame run. After
// frames of 0.5 and 0.25 seconds the hooks see 0.75, whatever realDelta is. A hook must not add
// another hook, as the vector may move under the loop.
void GameApp::step(double realDelta) {
    if (quitRequested_) return;
    for (const auto& hook : frameHooks_)
        hook(realTime());
    engine_->frame(realDelta);
    settleQuit();
}

void GameApp::idle(double realDelta) {
    if (quitRequested_) return;
    for (const auto& hook : frameHooks_)
        hook(realTime());
    engine_->idleFrame(realDelta);
    settleQuit();
}

// ended_ keeps the flush to one, however often this is called. The store is only flushed and stays
// open until close().
void GameApp::settleQuit() {
    if (!quitRequested_ || ended_) return;
    ended_ = true;
    engine_->prefs().flush();
}

}  // namespace session
