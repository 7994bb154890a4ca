#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"

namespace session {

// One run of the game: its engine with the services it is given, the game's classes, the
// scenes from the assets folder, and the frame loop. Both the scripted runner and the
// window front end drive the game through it; what only one of them needs stays there.
class GameApp {
public:
    struct Options {
        std::filesystem::path assets;      // holds scenes/, or is the scene folder itself
        std::filesystem::path saveFolder;  // empty: a store in memory, thrown away at the end
        uint64_t seed = 1;
        // Headless: links and quit requests are trace events and nothing leaves the
        // process. Otherwise links go to the desktop.
        bool headless = true;
        // A window session that is recorded or replayed: the outside services deliver
        // their notices before each frame on the app's own clock, as headless, so that the
        // frames' lengths alone say when each arrives.
        bool steppedNotices = false;
        // A replay of a window session: links stay in the process, and leave no trace
        // event, as the window sent them to the desktop.
        bool withholdLinks = false;
        // The store's values at the start, for a run without a save folder.
        engine::PrefBackend::Entries startingPrefs;
        bool logToStderr = false;
        // The least level standard error shows (the log file, when there is one, keeps
        // every line).
        engine::LogLevel consoleLevel = engine::LogLevel::Info;
        std::filesystem::path logFile;  // empty: no log file
        // The runs before keep their logs, moved along; else the file is rewritten whole.
        bool rotateLogs = true;
        // Listens from the first moment, before anything can be written.
        engine::Trace::Listener traceListener;
        // Extra component classes (tests).
        std::function<void(engine::ComponentRegistry&)> extraClasses;
    };
    // Runs before each frame, given the real clock as the frames so far have advanced it
    // (the coming frame has not yet): the stand-ins deliver every notice due by then.
    using FrameHook = std::function<void(double realTime)>;

    // Where the scene files of an assets folder are: DIR/scenes, or DIR itself when it holds
    // scene files and no scenes/ folder.
    static std::filesystem::path scenesFolder(const std::filesystem::path& assets);

    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::Engine& engine() { return *engine_; }
    const engine::SceneLoader& scenes() const { return *scenes_; }
    const Options& options() const { return options_; }

    bool hasScene(const std::string& name) const;
    // The app starts: "splash" loads and its load steps run; another first scene replaces
    // it at once, before any frame. Throws engine::SceneError.
    void start(const std::string& firstScene);
    bool started() const { return started_; }

    // One frame of the given real length (0 for the first frame after a load), after the
    // frame hooks. Nothing happens once the app has quit.
    void step(double realDelta);
    void addFrameHook(FrameHook hook) { frameHooks_.push_back(std::move(hook)); }
    // A frame the game sits out while something covers it (a full-screen ad): the frame
    // hooks run and the engine passes real time only (Engine::idleFrame).
    void idle(double realDelta);
    // Real seconds since the app started: the sum of the frames' real lengths.
    double realTime() const { return engine_->time().realTime; }

    // Ends the app: every scene object destroyed, then the store closed, with its last wait
    // for another process's lock. Returns how many changed values could not be kept for the
    // next run (never any without a save folder). The destructor does it when nobody has.
    size_t close();
    // The store's last warning, which says why values were not kept.
    const std::string& lastStoreWarning() const { return lastStoreWarning_; }

    // The game asked to quit. The frame in progress ends, then the app: its store is made
    // durable and no frame runs again.
    bool hasQuit() const { return quitRequested_; }
    // Between frames: a quit asked for just now takes effect.
    void settleQuit();

    // A service (an ad stand-in, say) that lives as long as the app: it goes after every
    // scene object is destroyed, before the engine; the last provided goes first.
    template <class T>
    void provide(std::shared_ptr<T> service) {
        services_.push_back({std::type_index(typeid(T)), std::move(service)});
    }
    // The service of that type, or null.
    template <class T>
    T* service() const {
        for (const auto& [type, service] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

private:
    std::unique_ptr<engine::PrefBackend> openStore();
    std::unique_ptr<engine::OsBackend> makeOs();
    void installLog();
    void addConsoleLog();
    void openLogFile();

    Options options_;
    std::vector<std::string> earlyWarnings_;  // the store's, from before the log existed
    std::string lastStoreWarning_;
    bool closed_ = false;
    size_t lostAtClose_ = 0;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::SceneLoader> scenes_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    std::vector<FrameHook> frameHooks_;
    bool started_ = false;
    bool quitRequested_ = false;
    bool ended_ = false;
};

}  // namespace session
