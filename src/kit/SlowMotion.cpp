#include "kit/SlowMotion.h"

#include "engine/Engine.h"
#include "kit/PlaySettings.h"

namespace kit {

engine::Ref<SlowMotion> SlowMotion::instance;

ENGINE_REFLECT(SlowMotion) {
    r.field("instance", &SlowMotion::instance);
    r.field("chance", &SlowMotion::chance).field("slowScale", &SlowMotion::slowScale);
    r.field("realDuration", &SlowMotion::realDuration);
}

void SlowMotion::TryOnKill() {
    auto self = instance.lock();
    if (!self) return;
    float chance = PlaySettings::current().slowMotionChance.value_or(self->chance);
    if (chance <= 0) return;  // no draw: a run without slow motion keeps its random sequence
    if (engine::world().random().value() < chance) self->begin();
}

void SlowMotion::Awake() {
    instance = std::static_pointer_cast<SlowMotion>(shared_from_this());
}

void SlowMotion::OnDestroy() {
    if (instance.lock().get() == this) instance.reset();
}

void SlowMotion::begin() {
    // A frozen game (a panel open, the end of a run) is not ours to change.
    if (engine::world().timeScale() != 1.0f && !active_) return;
    active_ = true;
    elapsed_ = 0;
    engine::world().setTimeScale(slowScale);
}

void SlowMotion::Update() {
    if (!active_) return;
    elapsed_ += engine::time().unscaledDeltaTime;
    if (elapsed_ < realDuration) return;
    active_ = false;
    // Only undo our own slowing; whoever changed the scale since then has the last word.
    if (engine::world().timeScale() == slowScale) engine::world().setTimeScale(1);
}

}  // namespace kit
