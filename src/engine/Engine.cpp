/*
 * Runs the world of objects: keeps the scene's roots and the roots that outlive a scene, calls the
 * components' steps and advances game time. A frame switches to a pending scene, moves the clock,
 * then runs first-frame steps, per-frame steps, timed routines and handed-over work, sweeping
 * destroyed objects out after each. Steps report their faults through runStep(), so one failing
 * component does not end the frame. Cached lookups are dated by structureChanges_ and the update
 * list by liveChanges_, so code that alters objects must keep both up to date.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/MeshShape.h"
#include "engine/MissingReference.h"
#include "engine/PlaceLook.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/UiRect.h"

namespace engine {

namespace {
// The engine constructed last; each constructor overwrites it.
Engine* current = nullptr;
}

Engine::Engine(EngineServices services) : random_(services.seed), seed_(services.seed) {
    current = this;
    // A null service gets a default, so the members built below always have a backend. The plain
    // AudioBackend does nothing, which makes a run silent.
    if (!services.prefs) services.prefs = std::make_unique<MemoryPrefBackend>();
    if (!services.os) services.os = std::make_unique<SystemOsBackend>([] {});
    if (!services.audio) services.audio = std::make_unique<AudioBackend>();
    prefs_ = std::make_unique<Prefs>(std::move(services.prefs), &trace_);
    os_ = std::make_unique<Os>(std::move(services.os), log_);
    audio_ = std::move(services.audio);
    events_.setTrace(&trace_);
    events_.setFaultSink(
        [this](const std::string& what) { log_.error(std::string("Event subscriber: ") + what); });
    // Handed to the scheduler in frame(), so that the bodies it runs through this report faults as
    // lifecycle steps do.
    stepRunner_ = [this](Component& c, const std::string& step, const std::function<void()>& body) {
        return runStep(c, step, body);
    };
    registry_.add<UiRect>();
    registry_.add<Image>();
    registry_.add<Text>();
    registry_.add<Slider>();
    registry_.add<Button>();
    registry_.add<AudioSource>();
    registry_.add<Camera>();
    registry_.add<MeshShape>();
    registry_.add<PlaceLook>();
}

Engine::~Engine() {
    shutdown();
    // With two engines alive, destroying the older one must not clear the pointer to the newer.
    if (current == this) current = nullptr;
}

// Dereferences without a check: call it only while exists() is true.
Engine& Engine::get() {
    return *current;
}

bool Engine::exists() {
    return current != nullptr;
}

// Each list is emptied after its teardown, so when the destructor follows an explicit shutdown it
// finds no roots to tear down again.
void Engine::shutdown() {
    for (auto* list : {&sceneRoots_, &survivors_}) {
        for (auto& root : *list)
            tearDown(*root);
        list->clear();
    }
    structureChanged();
    prefs_->flush();
}

// ---------------------------------------------------------------------------------------
// Steps

bool Engine::runStep(Component& component, const std::string& step,
                     const std::function<void()>& body) {
    // True means the body ran to its end. Exceptions not derived from std::exception or
    // MissingReference pass on to the caller.
    try {
        body();
        return true;
    } catch (const MissingReference& fault) {
        // For class Shop, step Start and field label the text begins "Shop.Start: missing
        // reference label on ", followed by the object's path.
        std::string text = component.classInfo().name() + "." + step + ": missing reference " +
                           fault.field() + " on " + component.gameObject().path();
        log_.error(text);
        if (trace_.enabled()) trace_.emit("error", {{"text", text}});
    } catch (const std::exception& fault) {
        // Not a fault the game expects: it is reported as loudly, and the step still stops.
        std::string text = component.classInfo().name() + "." + step + ": " + fault.what();
        log_.error(text);
        if (trace_.enabled()) trace_.emit("error", {{"text", text}});
    }
    return false;
}

// The outcome of runStep() is dropped, so in press() a handler that fails this way does not stop
// those after it.
void Engine::callMethod(Component& component, const MethodInfo& method, const MethodArg& arg) {
    runStep(component, method.name, [&] { method.call(component, arg); });
}

void Engine::press(const Button& button) {
    // The handlers may change the button's own list (a scene switch, say): walk a copy.
    auto bindings = button.onClick;
    for (const auto& binding : bindings) {
        std::shared_ptr<Component> target;
        // No name and no object means the data gave no target, so the first component of the class
        // answers. A target that is named but gone, or lacks the class, stays null and is reported
        // below.
        if (binding.target.name().empty() && !binding.target) {
            target = firstComponent(binding.className);
        } else if (auto object = binding.target.lock()) {
            if (auto* c = object->componentByClass(binding.className))
                target = c->shared_from_this();
        }
        const ClassInfo* info = registry_.find(binding.className);
        const MethodInfo* method = info ? info->method(binding.method) : nullptr;
        if (!target || !method) {
            log_.error("Button " + button.gameObject().path() + ": nothing answers " +
                       binding.className + "." + binding.method);
            continue;
        }
        callMethod(*target, *method, binding.arg);
    }
}

// ---------------------------------------------------------------------------------------
// Objects

void Engine::addRoot(std::shared_ptr<GameObject> root) {
    // Marks the whole subtree but runs no component step; switchScene() makes its roots live once
    // the builder has returned.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.inWorld = true;
        for (const auto& c : o.children())
            mark(*c);
    };
    mark(*root);
    sceneRoots_.push_back(std::move(root));
    structureChanged();
}

std::shared_ptr<GameObject> Engine::instantiate(const std::string& name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(name);
    if (parent) {
        parent->addChild(object);
    } else {
        // Without a parent the object belongs to the current scene and goes with it, unless
        // DontDestroyOnLoad() moves it to the survivors.
        object->inWorld = true;
        sceneRoots_.push_back(object);
    }
    structureChanged();
    return object;
}

void Engine::onAttached(GameObject& object, Component& component) {
    structureChanged();
    // On a hidden object nothing runs yet: becomeLive() later finds awoken still false and runs
    // Awake then.
    if (!object.activeInHierarchy() || object.destroyed) return;
    startsPending_ = true;
    runStep(component, "Awake", [&] {
        // Set before the call, so an Awake that hides and shows its own object is not run twice.
        // It stays set if Awake throws.
        component.awoken = true;
        component.Awake();
    });
    // Awake may have hidden the object, or shown it again so that OnEnable has already run; both
    // are tested afresh.
    if (object.activeInHierarchy() && !component.enabledState) {
        component.enabledState = true;
        runStep(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

// Only marks the subtree. OnDisable and OnDestroy wait for the next sweep, so a step may destroy
// its own object and still finish.
void Engine::Destroy(GameObject& object) {
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroyed = true;
        for (const auto& c : o.children())
            mark(*c);
    };
    mark(object);
    sweepNeeded_ = true;
    // Makes updatePhase() check the components left in its list before stepping them.
    ++liveChanges_;
    structureChanged();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Survival is decided for whole trees: given a child, the topmost ancestor moves with
    // everything below it.
    GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](const auto& r) { return r.get() == root; });
    if (it == sceneRoots_.end()) return;  // already a survivor
    root->survives = true;
    // Copied before the erase, which invalidates the iterator.
    survivors_.push_back(*it);
    sceneRoots_.erase(it);
    structureChanged();
}

// Survivors come first, the order in which firstComponent() searches too.
std::vector<std::shared_ptr<GameObject>> Engine::roots() const {
    std::vector<std::shared_ptr<GameObject>> out = survivors_;
    out.insert(out.end(), sceneRoots_.begin(), sceneRoots_.end());
    return out;
}

std::vector<std::shared_ptr<Component>> Engine::componentsOf(const std::string& className) const {
    std::vector<std::shared_ptr<Component>> out;
    walk([&](GameObject& o, bool) {
        for (const auto& c : o.components())
            if (c->classInfo().name() == className) out.push_back(c);
    });
    return out;
}

namespace {

// Pre-order, as walk() goes, stopping at the first match.
std::shared_ptr<Component> firstBelow(const GameObject& object, const std::string& className) {
    // An object marked destroyed but not yet swept hides its whole subtree from the search.
    if (object.destroyed) return nullptr;
    for (const auto& c : object.components())
        if (c->classInfo().name() == className) return c;
    for (const auto& child : object.children())
        if (auto found = firstBelow(*child, className)) return found;
    return nullptr;
}

}  // namespace

std::shared_ptr<Component> Engine::firstComponent(const std::string& className) const {
    // The window asks for the same few classes every frame: the answer is kept until objects
    // or components come or go.
    auto cached = firstFound_.find(className);
    // A miss is remembered as well: it returns null here without another search until the
    // structure changes.
    if (cached != firstFound_.end() && cached->second.structure == structureChanges_)
        return cached->second.component.lock();
    std::shared_ptr<Component> found;
    for (const auto* list : {&survivors_, &sceneRoots_}) {
        for (const auto& root : *list)
            if ((found = firstBelow(*root, className))) break;
        if (found) break;
    }
    firstFound_[className] = {found, structureChanges_};
    return found;
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void Engine::becomeLive(GameObject& object) {
    startsPending_ = true;
    // A component's steps may hide its own object again: stop as soon as it is not live.
    auto components = object.components();
    // The walk uses a copy because a step may attach components; onAttached() runs the first steps
    // of those itself.
    for (const auto& c : components) {
        if (!object.activeInHierarchy() || object.destroyed) return;
        if (!c->awoken) {
            c->awoken = true;
            runStep(*c, "Awake", [&] { c->Awake(); });
        }
        if (!c->enabledState && object.activeInHierarchy()) {
            c->enabledState = true;
            runStep(*c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
}

void Engine::stopBeingLive(GameObject& object) {
    for (const auto& c : object.components()) {
        // Pairs the calls: a component that never got OnEnable gets no OnDisable.
        if (!c->enabledState) continue;
        c->enabledState = false;
        scheduler_.stopRoutines(c->id());  // routines belong to a live object
        runStep(*c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void Engine::onShownChanged(GameObject& object, bool wasLive) {
    ++liveChanges_;
    if (trace_.enabled())
        trace_.emit("shown", {{"object", object.path()}, {"value", object.activeSelf()}});
    // Switching an object on under a hidden parent gives parentLive false, so live is false as
    // before and no step runs. Showing the parent later reaches it through the walk below.
    bool parentLive = !object.parent() || object.parent()->activeInHierarchy();
    bool live = parentLive && object.activeSelf();
    if (live == wasLive) return;
    // Every object of the subtree whose live state follows from this one changes with it.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // A child switched off by itself is not live either way, so the walk stops there. The
        // starting object is exempt, since its own switch is off when it is being hidden.
        if ((&o != &object && !o.activeSelf()) || o.destroyed) return;
        if (live)
            becomeLive(o);
        else
            stopBeingLive(o);
        // Copied because the steps just run, or those of the children, may add or remove children.
        auto children = o.children();
        for (const auto& c : children)
            visit(*c);
    };
    visit(object);
}

// Goes children first. Each component gets OnDestroy, even one that never had Awake; OnDisable
// comes before it only where OnEnable is still unmatched.
void Engine::tearDown(GameObject& object) {
    for (const auto& child : object.children())
        tearDown(*child);
    for (const auto& c : object.components()) {
        if (c->enabledState) {
            c->enabledState = false;
            runStep(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        runStep(*c, "OnDestroy", [&] { c->OnDestroy(); });
        // Comes after OnDestroy, the last step, so that nothing scheduled during it is left
        // behind.
        scheduler_.drop(c->id());
    }
    object.destroyed = true;
    object.inWorld = false;
}

void Engine::sweep() {
    if (!sweepNeeded_) return;
    // Cleared before the work, so a Destroy() made from an OnDestroy step asks for another sweep.
    sweepNeeded_ = false;
    structureChanged();
    std::function<void(std::vector<std::shared_ptr<GameObject>>&)> sweepList =
        [&](std::vector<std::shared_ptr<GameObject>>& list) {
            for (auto& o : list)
                if (o->destroyed) tearDown(*o);
            std::erase_if(list, [](const auto& o) { return o->destroyed; });
        };
    for (auto* list : {&survivors_, &sceneRoots_}) {
        sweepList(*list);
        // Runs after the list itself is swept, so it visits only objects that remain. A destroyed
        // subtree has already been torn down from its top.
        std::function<void(GameObject&)> inner = [&](GameObject& o) {
            sweepList(o.children_);
            for (const auto& c : o.children_)
                inner(*c);
        };
        for (const auto& root : *list)
            inner(*root);
    }
}

void Engine::loadSceneNow(const std::string& name) {
    // Drops any pending request, which would otherwise switch scenes again in the next frame.
    pendingScene_.reset();
    switchScene(name);
}

void Engine::switchScene(const std::string& name) {
    // Checked before anything is torn down, so the running scene is untouched by this throw.
    if (!sceneBuilder_) throw SceneError("no scene data to load \"" + name + "\" from");
    // Taken out first, so that OnDisable and OnDestroy steps looking up a component no longer find
    // the old scene's.
    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    structureChanged();
    for (auto& root : old)
        tearDown(*root);
    old.clear();
    // Removes survivors that the old scene's last steps destroyed, before the new scene is built.
    sweep();

    sceneBuilder_(*this, name);  // throws having added nothing
    activeScene_ = name;
    if (trace_.enabled()) trace_.emit("scene", {{"name", name}});
    // Load steps of everything live now, in scene order, before any first-frame step.
    auto roots = sceneRoots_;
    // Walks a copy of the roots, since an Awake that calls DontDestroyOnLoad() or instantiate()
    // edits sceneRoots_.
    for (const auto& root : roots)
        walkTree(*root, true, [&](GameObject& o, bool live) {
            if (live) becomeLive(o);
        });
    sweep();
    // Keeps the time spent loading out of the clock.
    zeroLengthFrame_ = true;
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::setTimeScale(float scale) {
    // NaN needs its own test because NaN < 0 is false.
    if (std::isnan(scale) || scale < 0) {
        log_.warning("Time scale " + std::to_string(scale) + " is not allowed; using 0");
        scale = 0;
    }
    if (scale == time_.timeScale) return;
    time_.timeScale = scale;
    if (trace_.enabled()) trace_.emit("timescale", {{"value", scale}});
}

// Components are destroyed only by the sweep between phases, so the raw pointers of a
// phase list stay valid for the whole phase.
void Engine::startPhase() {
    if (!startsPending_) return;
    // Cleared before the walk: a Start that shows or attaches something sets it again, and that
    // component starts next frame.
    startsPending_ = false;
    phaseList_.clear();
    // A component hidden again before its first frame gets it when it is next shown:
    // showing it marks starts as pending again.
    walkLive([&](GameObject& o) {
        for (const auto& c : o.components())
            if (!c->started && c->awoken) phaseList_.push_back(c.get());
    });
    // Moved to a local for the loop and handed back at the end, so its storage is reused.
    auto due = std::move(phaseList_);
    for (Component* c : due) {
        // An earlier Start in this list may have hidden this component; it then stays unstarted.
        if (c->started || !c->isLive()) continue;
        c->started = true;
        // Puts the component in this frame's update list, so its first Update follows its Start
        // directly.
        updateListStale_ = true;
        runStep(*c, "Start", [c] { c->Start(); });
    }
    phaseList_ = std::move(due);
}

void Engine::rebuildUpdateList() {
    updateList_.clear();
    // A class without its own Update gets one call of the base step, which sets noFrameStep, and
    // is left out from the next rebuild on.
    walkLive([&](GameObject& o) {
        for (const auto& c : o.components())
            if (c->started && !c->noFrameStep) updateList_.push_back(c.get());
    });
    updateListStale_ = false;
    updateListChanges_ = liveChanges_;
}

void Engine::updatePhase() {
    if (updateListStale_ || updateListChanges_ != liveChanges_) rebuildUpdateList();
    // If the count is 7 here and a step hides an object, it becomes 8, and the components after it
    // are tested with isLive(). While it stays 7 that test is skipped.
    uint64_t walked = liveChanges_;
    // Steps never rebuild the list: a component added now gets its first step next frame.
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // Hidden or destroyed by an earlier step of this frame?
        if (liveChanges_ != walked && !c->isLive()) continue;
        // The step is called here, not through a wrapped body: every live component, every
        // frame. A fault it throws is reported by runStep, as for any other step.
        try {
            c->Update();
        } catch (...) {
            static const std::string kUpdate = "Update";
            // The bare throw rethrows the exception being handled, so runStep() sorts it with its
            // own catch clauses.
            runStep(*c, kUpdate, [] { throw; });
        }
    }
}

void Engine::frame(double realDelta) {
    if (pendingScene_) {
        std::string name = *pendingScene_;
        // Cleared before the switch, so a request made by the new scene's load steps is kept for
        // the next frame.
        pendingScene_.reset();
        switchScene(name);
    }
    if (zeroLengthFrame_) {
        realDelta = 0;  // the scene's clock starts when it is in place
        zeroLengthFrame_ = false;
    }
    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    // With realDelta 0.02 and a scale of 0.5, game time moves by 0.01 and real time by 0.02. The
    // clock sums this value, not the rounded float.
    time_.deltaTimeExact = realDelta * time_.timeScale;
    time_.deltaTime = static_cast<float>(time_.deltaTimeExact);
    time_.time += time_.deltaTimeExact;
    time_.realTime += realDelta;
    ++time_.frameCount;

    startPhase();
    sweep();
    updatePhase();
    sweep();
    // Due times are measured in game time, so at scale 0 the clock they wait on stands still.
    scheduler_.runDue(time_.time, stepRunner_);
    sweep();
    runHandedWork();
}

// Advances real time only: no component phase, no scene switch, and game time and frameCount stay
// as they are.
void Engine::idleFrame(double realDelta) {
    time_.realTime += realDelta;
    runHandedWork();
}

void Engine::runHandedWork() {
    mainThread_.drain([this](std::function<void()>& work) {
        try {
            // A std::exception is logged here, so it does not reach drain() and cut the queue
            // short.
            work();
        } catch (const std::exception& fault) {
            log_.error(std::string("Main-thread work: ") + fault.what());
        }
    });
    // Objects destroyed by the work are gone before subscribers run.
    sweep();
    // The frame's events, once its work is done: subscribers see the frame as it ends.
    events_.deliver();
    sweep();
    // Comes last, so that preferences changed by this frame's work or subscribers are in place
    // before the commit.
    prefs_->commitFrame();
}

}  // namespace engine
