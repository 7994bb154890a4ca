#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace kit {

// Bullet time on a kill: with some chance the game slows down for a moment of real time.
class SlowMotion : public engine::Component {
    ENGINE_COMPONENT(SlowMotion)
public:
    static engine::Ref<SlowMotion> instance;

    float chance = 0.25f;       // of a kill starting it
    float slowScale = 0.3f;     // time scale while it lasts
    float realDuration = 1.2f;  // seconds of real time

    // A kill happened: roll the chance.
    static void TryOnKill();
    bool active() const { return active_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void begin();
    bool active_ = false;
    float elapsed_ = 0;
};

}  // namespace kit
