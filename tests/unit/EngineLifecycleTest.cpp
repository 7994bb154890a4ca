/*
 * Drives a small engine frame by frame and checks which component steps run, in what order and on
 * which frame. Probes write each step to one shared journal, and World builds the two-object scene
 * that the tests then change, hide, destroy or reload. Most expectations compare the journal, or a
 * probe's call count, after a set number of frames of 1/60 second. The tests go from load and
 * scene order to delayed calls, routines and faults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Shared by every probe in the process, so World empties it before it builds a scene; a test
// clears it again to look at one stretch of frames alone.
std::vector<std::string> journal;

// Records its steps in the journal.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    std::string tagName = "p";
    int32_t calls = 0;
    engine::Ref<GameObject> target;
    // Chosen by a test to make Update fail in one of two ways: through an empty reference or by an
    // ordinary exception.
    enum class Fault { None, MissingTarget, Thrown } updateFault = Fault::None;

    void Awake() override { journal.push_back(tagName + ".Awake"); }
    void OnEnable() override { journal.push_back(tagName + ".OnEnable"); }
    void OnDisable() override { journal.push_back(tagName + ".OnDisable"); }
    void Start() override { journal.push_back(tagName + ".Start"); }
    void Update() override {
        // Written before the fault, so the journal shows that the step was entered even when it
        // fails.
        journal.push_back(tagName + ".Update");
        if (updateFault == Fault::MissingTarget) target->SetActive(false);
        if (updateFault == Fault::Thrown) throw std::runtime_error("out of range");
    }
    void Ping() {
        ++calls;
        journal.push_back(tagName + ".Ping@" + std::to_string(Engine::get().time().frameCount));
    }
    void UseTarget() { target->SetActive(false); }
    // The loop has no end of its own: tick i comes about i * 0.5 seconds after the start, until
    // the engine stops the routine.
    engine::Routine Count() {
        for (int i = 0;; ++i) {
            journal.push_back(tagName + ".tick" + std::to_string(i));
            co_await engine::WaitForSeconds{0.5};
        }
    }
};

// Invoke and CancelInvoke name a method by text, so the strings here must match those the tests
// pass.
ENGINE_REFLECT(Probe) {
    r.field("tagName", &Probe::tagName)
        .field("calls", &Probe::calls)
        .field("target", &Probe::target);
    r.method("Ping", &Probe::Ping).method("UseTarget", &Probe::UseTarget);
}

// One scene "a" with a shown object A and a hidden object B, each carrying a probe.
struct World {
    Engine engine;
    std::shared_ptr<Probe> a, b;

    World() {
        journal.clear();
        engine.registry().add<Probe>();
        // Runs again at each load and points a and b at new probes, so a test that needs an old
        // one across a load must hold it separately. It captures this, so the World must stay
        // where it was built.
        engine.setSceneBuilder([this](Engine& e, const std::string& name) {
            auto objA = std::make_shared<GameObject>("A");
            a = std::static_pointer_cast<Probe>(Probe::StaticClass().create());
            a->tagName = "a";
            objA->attach(a);
            auto objB = std::make_shared<GameObject>("B");
            // Hidden before the probe is attached, so that b has had no Awake when a test first
            // shows it.
            objB->SetActive(false);
            b = std::static_pointer_cast<Probe>(Probe::StaticClass().create());
            b->tagName = "b";
            objB->attach(b);
            e.addRoot(objA);
            e.addRoot(objB);
            (void)name;
        });
        engine.loadSceneNow("a");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60);
    }
};

TEST(EngineLifecycle, LoadStepOfALaterShownObjectAndStepOrder) {
    World w;
    w.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
    journal.clear();
    // Showing an object runs Awake and OnEnable inside the call, while Start waits for the next
    // frame and comes before every Update there, even that of the earlier a.
    w.b->gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    journal.clear();
    w.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Start", "a.Update", "b.Update"}));
    journal.clear();
    w.b->gameObject().SetActive(false);
    w.b->gameObject().SetActive(true);
    // A second showing brings OnEnable but no new Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "b.OnEnable"}));
}

// The engine keeps the list of per-frame steps from frame to frame: whatever changes
// between two frames (or within one) shows in the very next frame's steps, in scene order.
TEST(EngineLifecycle, PerFrameStepsFollowEveryChangeOfTheScene) {
    World w;
    w.frames(1);
    auto probeOn = [](GameObject& o, const std::string& name) {
        auto p = std::static_pointer_cast<Probe>(Probe::StaticClass().create());
        // The name is set before attaching because every journal entry begins with it, and a step
        // may run as soon as the probe is attached.
        p->tagName = name;
        o.attach(p);
        return p;
    };
    std::shared_ptr<GameObject> c;
    // The cases build on one another: each change is applied to the scene the earlier ones left,
    // so they can't be reordered or dropped singly.
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> nextFrame;  // the steps of the frame after the change
    } cases[] = {
        {"nothing", [] {}, {"a.Update"}},
        {"B shown",
         [&] { w.b->gameObject().SetActive(true); },
         {"b.Start", "a.Update", "b.Update"}},
        {"A hidden", [&] { w.a->gameObject().SetActive(false); }, {"b.Update"}},
        {"A shown again", [&] { w.a->gameObject().SetActive(true); }, {"a.Update", "b.Update"}},
        {"a new object C",
         [&] {
             c = w.engine.instantiate("C");
             probeOn(*c, "c");
         },
         {"c.Start", "a.Update", "b.Update", "c.Update"}},
        {"a second probe on A",
         [&] { probeOn(w.a->gameObject(), "a2"); },
         {"a2.Start", "a.Update", "a2.Update", "b.Update", "c.Update"}},
        {"a child of B with a probe",
         [&] { probeOn(*w.engine.instantiate("D", &w.b->gameObject()), "d"); },
         {"d.Start", "a.Update", "a2.Update", "b.Update", "d.Update", "c.Update"}},
        {"C destroyed",
         [&] { w.engine.Destroy(*c); },
         {"a.Update", "a2.Update", "b.Update", "d.Update"}},
        {"B kept across scenes",
         [&] { w.engine.DontDestroyOnLoad(w.b->gameObject()); },
         {"b.Update", "d.Update", "a.Update", "a2.Update"}},
        {"nothing again", [] {}, {"b.Update", "d.Update", "a.Update", "a2.Update"}},
    };
    for (const Case& k : cases) {
        k.apply();
        // Drops what the change itself wrote, such as Awake and OnEnable, so that only the frame's
        // own steps are compared.
        journal.clear();
        w.frames(1);
        std::vector<std::string> updates;
        for (const auto& entry : journal)
            if (entry.ends_with(".Update") || entry.ends_with(".Start")) updates.push_back(entry);
        EXPECT_EQ(updates, k.nextFrame) << k.change;
    }
}

// The first component of a class is the first in scene order, shown or hidden, and the
// engine's answer follows every object or component that comes or goes.
TEST(EngineLifecycle, FirstComponentOfAClassFollowsTheScene) {
    World w;
    w.frames(1);
    auto probeOn = [](GameObject& o, const std::string& name) {
        auto p = std::static_pointer_cast<Probe>(Probe::StaticClass().create());
        p->tagName = name;
        o.attach(p);
    };
    auto firstProbe = [&]() -> std::string {
        auto* p = w.engine.first<Probe>();
        return p ? p->tagName : "none";
    };
    std::shared_ptr<GameObject> holder;
    // These cases also share one scene, each starting from what the one before it left.
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::string first;
    } cases[] = {
        {"as built", [] {}, "a"},
        {"A hidden", [&] { w.a->gameObject().SetActive(false); }, "a"},
        {"A destroyed", [&] { w.engine.Destroy(w.a->gameObject()); }, "b"},
        {"swept", [&] { w.frames(1); }, "b"},
        {"B destroyed and swept",
         [&] {
             w.engine.Destroy(w.b->gameObject());
             w.frames(1);
         },
         "none"},
        {"a root with none, then one with a probe",
         [&] {
             // Holder has no probe but comes before C, so the search has to pass over it now, and
             // the next case can put a probe in front of c.
             holder = w.engine.instantiate("Holder");
             probeOn(*w.engine.instantiate("C"), "c");
         },
         "c"},
        {"a child with a probe under the earlier root",
         [&] {
             // The child gets its probe while still outside the scene, so the answer must change
             // through addChild alone.
             auto child = std::make_shared<GameObject>("Early");
             probeOn(*child, "early");
             holder->addChild(child);
         },
         "early"},
        {"a probe on a root kept across scenes",
         [&] {
             auto keeper = w.engine.instantiate("Keeper");
             probeOn(*keeper, "keeper");
             w.engine.DontDestroyOnLoad(*keeper);
         },
         "keeper"},
    };
    for (const Case& k : cases) {
        k.apply();
        EXPECT_EQ(firstProbe(), k.first) << k.change;
        // The second question comes with no change in between, so an answer kept from the first
        // must agree with it.
        EXPECT_EQ(firstProbe(), k.first) << k.change << ", asked again";
    }
}

TEST(EngineLifecycle, FirstFrameAfterALoadHasLengthZero) {
    World w;
    w.frames(1);
    // The frame was given 1/60 second but counts as none. Tests that measure delays run this frame
    // first, so that their time starts with the next one.
    EXPECT_EQ(w.engine.time().deltaTime, 0.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.engine.time().deltaTime, 1.0f / 60);
}

struct DelayCase {
    float scale;
    double delay;
    int expectedFrame;  // frame on which the call runs, or -1 for never within 300 frames
};

class DelayedCalls : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCalls, CountGameTime) {
    World w;
    w.frames(1);  // zero-length first frame
    w.engine.setTimeScale(GetParam().scale);
    w.a->Invoke("Ping", GetParam().delay);
    journal.clear();
    int ranOn = -1;
    // Stops at the first run, so ranOn is the frame of that run and stays -1 if 300 frames pass
    // without one.
    for (int f = 0; f < 300 && ranOn < 0; ++f) {
        w.frames(1);
        if (w.a->calls) ranOn = static_cast<int>(w.engine.time().frameCount);
    }
    EXPECT_EQ(ranOn, GetParam().expectedFrame);
}

// Frame 1 is already spent: 2 seconds at full speed take 120 more frames, hence 121, and at half
// speed 240 more, hence 241. A scale of 0 stops game time, and a delay of 0 runs on the very next
// frame.
INSTANTIATE_TEST_SUITE_P(Scales, DelayedCalls,
                         ::testing::Values(DelayCase{1.0f, 2.0, 121}, DelayCase{0.5f, 2.0, 241},
                                           DelayCase{0.0f, 2.0, -1}, DelayCase{1.0f, 0.0, 2}));

TEST(EngineScheduler, RepeatingCatchUpAndCancel) {
    World w;
    w.frames(1);
    w.a->InvokeRepeating("Ping", 0.01, 0.01);  // shorter than a frame: owes 1-2 runs a frame
    w.frames(6);                               // 0.1 s of game time
    // Runs fall due at 0.01, 0.02 and so on up to 0.10, so the six frames make 1, 2, 2, 1, 2 and 2
    // of them.
    EXPECT_EQ(w.a->calls, 10);
    w.a->CancelInvoke("Ping");
    w.frames(10);
    EXPECT_EQ(w.a->calls, 10);
    EXPECT_FALSE(w.a->IsInvoking("Ping"));
}

TEST(EngineScheduler, DelayedCallsRunOnHiddenObjectsAndDieWithTheScene) {
    World w;
    w.frames(1);
    w.b->Invoke("Ping", 0.1);  // b is hidden
    w.frames(7);
    EXPECT_EQ(w.b->calls, 1);
    auto survivor = w.a;
    w.engine.DontDestroyOnLoad(survivor->gameObject());
    survivor->Invoke("Ping", 0.5);
    std::weak_ptr<Probe> doomed = w.b;
    w.b->Invoke("Ping", 0.5);
    // The test's own hold has to go, or the weak pointer could not show whether the engine let the
    // old probe go.
    w.b.reset();
    w.engine.LoadScene("a");
    // 40 frames are over 0.6 seconds even with a zero-length one after the load, enough for both
    // half-second calls to have come due.
    w.frames(40);
    EXPECT_EQ(survivor->calls, 1);
    EXPECT_TRUE(doomed.expired());
}

TEST(EngineRoutines, StopWhenTheirObjectIsHidden) {
    World w;
    w.frames(1);
    journal.clear();
    w.a->StartCoroutine(w.a->Count());
    EXPECT_EQ(journal, (std::vector<std::string>{"a.tick0"}));  // runs at once to its wait
    w.frames(31);                                               // 0.5 s
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.tick1"), journal.end());
    w.a->gameObject().SetActive(false);
    w.a->gameObject().SetActive(true);
    journal.clear();
    // Two seconds would bring about four more ticks if showing the object again resumed the
    // routine.
    w.frames(120);
    EXPECT_EQ(
        std::count_if(journal.begin(), journal.end(),
                      [](const std::string& s) { return s.find("tick") != std::string::npos; }),
        0);
}

TEST(EngineFaults, MissingReferenceStopsOnlyThatStep) {
    World w;
    std::vector<std::string> errors;
    w.engine.log().addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    w.frames(1);
    // Both calls fall due in the same pass, the failing one first, so Ping shows whether the pass
    // goes on after a fault.
    w.a->Invoke("UseTarget", 0);
    w.a->Invoke("Ping", 0);
    w.frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Probe.UseTarget: missing reference target on A");
    EXPECT_EQ(w.a->calls, 1);  // the next call of the same pass still ran
    w.frames(1);
    EXPECT_EQ(journal.back(), "a.Update");
}

// A per-frame step that faults stops there, is reported, and every later step of the frame
// and the next frame still run.
TEST(EngineFaults, AFaultInAPerFrameStepStopsOnlyThatStep) {
    World w;
    std::vector<std::string> errors;
    w.engine.log().addSink([&](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) errors.push_back(text);
    });
    w.b->gameObject().SetActive(true);
    w.frames(1);
    journal.clear();
    w.a->updateFault = Probe::Fault::MissingTarget;
    w.b->updateFault = Probe::Fault::Thrown;
    // Two frames show that a step that failed is tried again, and reported again, on the next
    // frame.
    w.frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "a.Update", "b.Update"}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Probe.Update: missing reference target on A", "Probe.Update: out of range",
                  "Probe.Update: missing reference target on A", "Probe.Update: out of range"}));
}

TEST(EngineFaults, ReferenceToADestroyedObjectIsEmpty) {
    World w;
    w.a->target = w.b->gameObject().shared_from_this();
    EXPECT_TRUE(static_cast<bool>(w.a->target));
    w.engine.Destroy(w.b->gameObject());
    // The test lets go of its probe too, and the frame lets the engine sweep the object, before
    // the reference is asked.
    w.b.reset();
    w.frames(1);
    EXPECT_FALSE(static_cast<bool>(w.a->target));
}

}  // namespace
