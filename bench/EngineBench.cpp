/*
 * Measures the cost of one engine frame over a scene built in memory. buildScene makes the label
 * objects first, then hands their Text components to HudProbe instances, so each probe's Update
 * writes into components owned by other objects. The benchmark registers the probe class, installs
 * the builder and loads the scene before it times any frames.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Text.h"

namespace {

using engine::Engine;
using engine::GameObject;

// A HUD-like component: reads five preferences and writes eight labels every frame.
class HudProbe : public engine::Component {
    ENGINE_COMPONENT(HudProbe)
public:
    std::array<engine::Ref<engine::Text>, 8> labels;
    void Update() override {
        auto& prefs = engine::prefs();
        int32_t sum = prefs.GetInt("Cash") + prefs.GetInt("Level") + prefs.GetInt("MUTED") +
                      prefs.GetInt("MUTEDMUSIC") + prefs.GetInt("AutoShoot");
        for (auto& label : labels)
            label->text = std::to_string(sum);
    }
};

ENGINE_REFLECT(HudProbe) {
    r.array("labels", &HudProbe::labels);
}

void buildScene(Engine& e, const std::string&) {
    // 600 objects: 60 with a HUD probe, each owning 8 labels among the other objects.
    auto root = std::make_shared<GameObject>("Root");
    std::vector<std::shared_ptr<engine::Text>> texts;
    for (int i = 0; i < 540; ++i) {
        auto o = std::make_shared<GameObject>("Label" + std::to_string(i));
        auto t = std::make_shared<engine::Text>();
        o->attach(t);
        texts.push_back(t);
        root->addChild(o);
    }
    for (int i = 0; i < 59; ++i) {
        auto o = std::make_shared<GameObject>("Hud" + std::to_string(i));
        auto probe = std::make_shared<HudProbe>();
        // The index moves on by 8 for each probe, so these probes share no label: i = 58, k = 7
        // gives 471, still below 540.
        for (size_t k = 0; k < probe->labels.size(); ++k)
            probe->labels[k] = texts[(i * 8 + k) % texts.size()];
        o->attach(probe);
        root->addChild(o);
    }
    // The sixtieth probe sits on the root itself, which keeps the total at 1 + 540 + 59 = 600
    // objects. It shares labels 0 to 7 with Hud0.
    auto probe = std::make_shared<HudProbe>();
    for (size_t k = 0; k < probe->labels.size(); ++k)
        probe->labels[k] = texts[k];
    root->attach(probe);
    e.addRoot(root);
}

void BM_FrameOf600Objects(benchmark::State& state) {
    Engine engine;
    engine.registry().add<HudProbe>();
    engine.setSceneBuilder(buildScene);
    engine.loadSceneNow("bench");
    // One frame runs untimed, so work done just once after loading stays out of the measurement.
    engine.frame(1.0 / 60);
    for (auto _ : state)
        engine.frame(1.0 / 60);
}
BENCHMARK(BM_FrameOf600Objects);

}  // namespace
