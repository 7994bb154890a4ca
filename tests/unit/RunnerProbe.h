#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace runner_test {

// A component for runner tests: it writes down when its steps and delayed calls ran, and
// offers fields of every kind and handlers that reach the engine's services.
class RunnerProbe : public engine::Component {
    ENGINE_COMPONENT(RunnerProbe)
public:
    enum class Mode { Idle, Busy, TopLeft };

    double delay = 2;   // the delayed call "Ring", armed in Start
    double period = 0;  // > 0: the repeating call "Tick", armed in Start
    int32_t startFrame = -1;
    int32_t rangFrame = -1;
    int32_t ticks = 0;
    std::string tickFrames;  // the frame of every tick, in order
    float firstDelta = -1;   // deltaTime seen by the first Update
    int32_t updates = 0;
    double gameTime = 0;       // engine time at the last Update
    int32_t quitAtFrame = -1;  // asks the app to quit in that frame's Update

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> missing;  // never set: using it is a missing reference
    std::vector<engine::Ref<engine::GameObject>> items;
    Mode mode = Mode::Idle;
    static int32_t instances;

    int32_t count = 0;
    std::string said;
    bool flag = false;
    float ratio = 0.25f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Ring();
    void Tick();
    void Add(int n) { count += n; }
    void Say(const std::string& text) { said = text; }
    void Quit();
    void OpenLink(const std::string& url);
    void Fault();
    void Roll();
    void GoTo(const std::string& scene);
    void Write(int value);
};

}  // namespace runner_test
