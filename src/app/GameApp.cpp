/*
 * Owns one running game: the constructor builds the engine with its services, makes the component
 * classes known and connects the scene loader, then start loads the first scenes and step advances
 * a frame at a time. A request to quit only raises a flag, which step and start look at once the
 * engine has returned. From then on step does nothing.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <iostream>

#include "app/AppServices.h"
#include "app/GameClasses.h"
#include "app/RecordingOsBackend.h"

namespace app {

namespace {
const char* kFirstScene = "splash";
}

GameApp::GameApp(Options options) : options_(std::move(options)) {
    std::vector<std::string> storeWarnings;
    engine::EngineServices services;
    services.prefs = openStore(storeWarnings);
    services.os = makeOs();
    services.seed = options_.seed;  // silent audio: the engine's default
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    if (options_.traceListener)
        engine_->trace().addListener(options_.traceListener);
    installLog();
    for (const auto& warning : storeWarnings)
        engine_->log().warning(warning);
    engine_->setSaveFolder(options_.saveFolder);

    registerGameClasses(engine_->registry());
    // Added before any scene is built, so scene data can name these classes too.
    if (options_.extraClasses)
        options_.extraClasses(engine_->registry());
    scenes_ =
        std::make_unique<engine::SceneLoader>(options_.assets / "scenes", engine_->registry());
    // The builder keeps this, as the quit callback does, so the app must stay at one address while
    // the engine lives.
    engine_->setSceneBuilder(
        [this](engine::Engine& e, const std::string& scene) { scenes_->build(e, scene); });
    installAppServices(*this);
}

GameApp::~GameApp() {
    // Scene objects go first: their last steps may still call into the services.
    engine_->shutdown();
    // Hooks go before the services they may call into.
    frameHooks_.clear();
    services_.clear();
}

std::unique_ptr<engine::PrefBackend> GameApp::openStore(std::vector<std::string>& warnings) const {
    if (options_.saveFolder.empty())
        return std::make_unique<engine::MemoryPrefBackend>();
    std::filesystem::create_directories(options_.saveFolder);
    (void)warnings;
    // The SQLite store takes over here: SqlitePrefBackend::open(folder, warn).
    return std::make_unique<engine::MemoryPrefBackend>();
}

std::unique_ptr<engine::OsBackend> GameApp::makeOs() {
    // Only marks the request, as it can come in the middle of a frame; settleQuit does the rest
    // afterwards.
    auto onQuit = [this] { quitRequested_ = true; };
    if (options_.headless)
        return std::make_unique<RecordingOsBackend>(onQuit);
    return std::make_unique<engine::SystemOsBackend>(onQuit);
}

void GameApp::installLog() {
    const engine::Trace& trace = engine_->trace();
    engine_->log().addSink([&trace](engine::LogLevel level, const std::string& text) {
        if (trace.enabled())
            trace.emit("log", {{"level", engine::logLevelName(level)}, {"text", text}});
    });
    if (options_.logToStderr)
        engine_->log().addSink([](engine::LogLevel level, const std::string& text) {
            std::cerr << engine::logLevelName(level) << ": " << text << '\n';
        });
}

bool GameApp::hasScene(const std::string& name) const {
    auto names = scenes_->sceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void GameApp::start(const std::string& firstScene) {
    started_ = true;
    // The first scene is loaded even when another is asked for; asking for the first scene itself
    // loads it once.
    engine_->loadSceneNow(kFirstScene);
    if (firstScene != kFirstScene)
        engine_->loadSceneNow(firstScene);
    settleQuit();
}

void GameApp::step(double realDelta) {
    if (quitRequested_)
        return;
    // Hooks run ahead of the frame, so what they change is in place when the game updates.
    for (const auto& hook : frameHooks_)
        hook(realTime());
    engine_->frame(realDelta);
    settleQuit();
}

// Called after each load and frame, but ended_ lets the flush happen once. Coming after the frame,
// it includes preferences written in the frame that asked to quit.
void GameApp::settleQuit() {
    if (!quitRequested_ || ended_)
        return;
    ended_ = true;
    engine_->prefs().flush();
}

}  // namespace app
