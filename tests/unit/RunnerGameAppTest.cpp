/*
 * Drives a GameApp with the runner-probe assets to check when frame hooks run and which time they
 * get, that stepping stops after a quit, and how services are looked up and destroyed. The app has
 * no loop of its own here: the tests call start and then step it by hand, so times and frame
 * counts are exact.
 */
#include <gtest/gtest.h>

#include "RunnerTestSupport.h"
#include "session/GameApp.h"

namespace runner_test {
namespace {

session::GameApp::Options probeOptions() {
    session::GameApp::Options options;
    options.assets = dataFolder("runner-probe");
    // Registers the probe component that first<RunnerProbe>() looks up below.
    options.extraClasses = [](engine::ComponentRegistry& r) { r.add<RunnerProbe>(); };
    return options;
}

TEST(RunnerGameApp, FrameHooksSeeTheRealClockBeforeEachFrame) {
    session::GameApp app(probeOptions());
    std::vector<double> seen;
    app.addFrameHook([&](double now) { seen.push_back(now); });
    app.start("Probe");
    for (int i = 0; i < 4; ++i)
        app.step(0.25);
    // The first frame after the load has length 0: the clock stands still over it.
    EXPECT_EQ(seen, (std::vector<double>{0, 0, 0.25, 0.5}));
    // Four steps of 0.25, with the first counted as 0, make 0.75.
    EXPECT_DOUBLE_EQ(app.realTime(), 0.75);
}

TEST(RunnerGameApp, NoFrameRunsOnceTheGameHasAskedToQuit) {
    session::GameApp app(probeOptions());
    int hooks = 0;
    app.addFrameHook([&](double) { ++hooks; });
    app.start("Probe");
    app.engine().first<RunnerProbe>()->quitAtFrame = 2;
    for (int i = 0; i < 5; ++i)
        app.step(1.0 / 60);
    EXPECT_TRUE(app.hasQuit());
    EXPECT_EQ(app.engine().time().frameCount, 2);
    // Steps 3 to 5 run neither a frame nor a hook.
    EXPECT_EQ(hooks, 2);
}

struct Service {
    explicit Service(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    ~Service() { journal.push_back(name + " gone"); }
    // A reference, so the journal has to outlive the app, which is why the app sits in an inner
    // block.
    std::vector<std::string>& journal;
    std::string name;
};
struct OtherService : Service {
    using Service::Service;
};

TEST(RunnerGameApp, ServicesAreFoundByTypeAndGoLastFirst) {
    std::vector<std::string> journal;
    {
        session::GameApp app(probeOptions());
        app.provide(std::make_shared<Service>(journal, "first"));
        app.provide(std::make_shared<OtherService>(journal, "second"));
        ASSERT_NE(app.service<Service>(), nullptr);
        // The OtherService provided later derives from Service but does not replace it.
        EXPECT_EQ(app.service<Service>()->name, "first");
        EXPECT_EQ(app.service<OtherService>()->name, "second");
        EXPECT_EQ(app.service<int>(), nullptr);
        app.start("Probe");
        EXPECT_TRUE(app.hasScene("GamePlay"));
        EXPECT_FALSE(app.hasScene("Nowhere"));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"second gone", "first gone"}));
}

}  // namespace
}  // namespace runner_test
