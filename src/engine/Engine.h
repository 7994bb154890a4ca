#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/Device.h"
#include "engine/EventChannel.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Os.h"
#include "engine/PrefBackend.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Trace.h"

namespace engine {

class Button;

struct EngineServices {
    std::unique_ptr<PrefBackend> prefs;   // default: kept in memory only
    std::unique_ptr<OsBackend> os;        // default: the desktop's
    std::unique_ptr<AudioBackend> audio;  // default: silent
    uint64_t seed = 1;
};

// A fault in a scene that cannot be built; the app stops with its message.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's engine: the world of objects, the frame loop and the services game code uses.
// There is one per app run, reached with Engine::get().
class Engine {
public:
    // Builds the objects of a named scene with addRoot, or throws SceneError having added
    // nothing.
    using SceneBuilder = std::function<void(Engine&, const std::string& scene)>;

    explicit Engine(EngineServices services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    // One frame of the given real length (the first frame after a scene load has length 0):
    // a scene switch asked for, first-frame steps, per-frame steps, due delayed calls and
    // routines, queued main-thread work, the frame's events to their subscribers, and the
    // store's commit of the frame's writes.
    void frame(double realDelta);
    // Destroys every object and makes the store durable.
    void shutdown();

    // Scenes.
    void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    void LoadScene(const std::string& name) { pendingScene_ = name; }  // at the next frame
    void loadSceneNow(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }

    // Objects, survivors first and then the scene's, each tree in pre-order.
    void addRoot(std::shared_ptr<GameObject> root);  // built by a scene builder
    std::shared_ptr<GameObject> instantiate(const std::string& name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);
    std::vector<std::shared_ptr<GameObject>> roots() const;
    template <class F>
    void walk(F&& visit) const {  // visit(GameObject&, bool live)
        for (const auto* list : {&survivors_, &sceneRoots_})
            for (const auto& root : *list)
                walkTree(*root, true, visit);
    }
    // Only the live objects, in scene order: hidden subtrees are skipped whole.
    template <class F>
    void walkLive(F&& visit) const {  // visit(GameObject&)
        for (const auto* list : {&survivors_, &sceneRoots_})
            for (const auto& root : *list)
                walkLiveTree(*root, visit);
    }
    // Components of a class (shown or hidden), in scene order.
    std::vector<std::shared_ptr<Component>> componentsOf(const std::string& className) const;
    std::shared_ptr<Component> firstComponent(const std::string& className) const;
    template <class T>
    T* first() const {
        return static_cast<T*>(firstComponent(T::ClassName).get());
    }

    // Runs one step of a component, reporting a fault of the step; true if it completed.
    bool runStep(Component& component, const std::string& step, const std::function<void()>& body);
    // A handler called as a button would call it.
    void callMethod(Component& component, const MethodInfo& method, const MethodArg& arg);
    void press(const Button& button);

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    float timeScale() const { return time_.timeScale; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    // What happened this frame, delivered after the queued main-thread work (see frame()).
    EventChannel& events() { return events_; }
    Prefs& prefs() { return *prefs_; }
    Device& device() { return device_; }
    Graphics& graphics() { return graphics_; }
    Os& os() { return *os_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return random_; }
    // The seed the run was started with, for parts that keep a stream of their own.
    uint64_t seed() const { return seed_; }
    AudioBackend& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
    // A frame the game sits out (a full-screen ad covers the app): real time passes, no
    // step runs and game time stands still, while the work other threads hand over (the
    // ads' notices) runs as at the end of any frame.
    void idleFrame(double realDelta);
    ComponentRegistry& registry() { return registry_; }
    // Where the app keeps what it saves (the store, the local analytics file); empty when
    // the run keeps nothing.
    const std::filesystem::path& saveFolder() const { return saveFolder_; }
    void setSaveFolder(std::filesystem::path folder) { saveFolder_ = std::move(folder); }
    Scheduler& scheduler() { return scheduler_; }

    // Called by GameObject when a shown flag changes or a component is attached.
    void onShownChanged(GameObject& object, bool wasLive);
    void onAttached(GameObject& object, Component& component);
    void onChildAdded() { structureChanged(); }

private:
    template <class F>
    static void walkTree(GameObject& object, bool parentLive, F&& visit) {
        if (object.destroyed) return;
        bool live = parentLive && object.activeSelf();
        visit(object, live);
        // Children may be added by a visit; walk the ones there now.
        auto children = object.children();
        for (const auto& child : children)
            walkTree(*child, live, visit);
    }

    template <class F>
    static void walkLiveTree(GameObject& object, F&& visit) {
        if (object.destroyed || !object.activeSelf()) return;
        visit(object);
        const auto& children = object.children();
        for (size_t i = 0; i < children.size(); ++i)
            walkLiveTree(*children[i], visit);
    }

    void runHandedWork();
    void switchScene(const std::string& name);
    void becomeLive(GameObject& object);
    void stopBeingLive(GameObject& object);
    void tearDown(GameObject& object);
    void sweep();
    void startPhase();
    void updatePhase();
    void rebuildUpdateList();
    // Objects or components came or went, or a start ran: the update list is built again.
    void structureChanged() {
        updateListStale_ = true;
        ++structureChanges_;
    }

    Time time_;
    Log log_;
    Trace trace_;
    EventChannel events_;
    std::unique_ptr<Prefs> prefs_;
    Device device_;
    Graphics graphics_;
    std::unique_ptr<Os> os_;
    MainThreadQueue mainThread_;
    Random random_;
    uint64_t seed_ = 1;
    std::unique_ptr<AudioBackend> audio_;
    ComponentRegistry registry_;
    Scheduler scheduler_;
    Scheduler::StepRunner stepRunner_;

    std::filesystem::path saveFolder_;
    SceneBuilder sceneBuilder_;
    std::optional<std::string> pendingScene_;
    std::string activeScene_;
    bool zeroLengthFrame_ = false;
    bool sweepNeeded_ = false;
    uint64_t liveChanges_ = 0;           // counts shows, hides and destroys
    bool startsPending_ = false;         // some live component still waits for Start
    std::vector<Component*> phaseList_;  // reused by each phase; safe until the sweep
    // The components that take a per-frame step, in scene order, kept from frame to frame
    // while nothing is shown, hidden, started, added or destroyed.
    std::vector<Component*> updateList_;
    bool updateListStale_ = true;
    uint64_t updateListChanges_ = 0;  // liveChanges_ when it was built
    uint64_t structureChanges_ = 0;   // objects or components came or went
    struct FirstFound {
        std::weak_ptr<Component> component;  // empty for a class with none
        uint64_t structure = 0;              // structureChanges_ when it was looked up
    };
    mutable std::unordered_map<std::string, FirstFound> firstFound_;
    std::vector<std::shared_ptr<GameObject>> survivors_;
    std::vector<std::shared_ptr<GameObject>> sceneRoots_;
};

// Shorthands for game code.
inline Engine& world() {
    return Engine::get();
}
inline Prefs& prefs() {
    return Engine::get().prefs();
}
inline Log& log() {
    return Engine::get().log();
}
inline const Time& time() {
    return Engine::get().time();
}

}  // namespace engine
