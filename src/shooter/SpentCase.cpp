/*
 * Makes a short-lived object that sounds once as it lands and then removes itself. SpawnAt builds
 * it, and Start schedules both later steps, by default at 0.4 and 1.5 seconds.
 */
#include "shooter/SpentCase.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"
#include "shooter/SoundObject.h"

namespace shooter {

ENGINE_REFLECT(SpentCase) {
    r.field("landAfter", &SpentCase::landAfter).field("lifetime", &SpentCase::lifetime);
    r.method("Land", &SpentCase::Land).method("Expire", &SpentCase::Expire);
}

void SpentCase::SpawnAt(const engine::Vec3& point) {
    SoundObject::spawn<SpentCase>("SpentCase", "case_land", point);
}

void SpentCase::Start() {
    SoundMute::apply(gameObject(), SoundMute::weapons());
    Invoke("Land", landAfter);
    Invoke("Expire", lifetime);
}

void SpentCase::Update() {
    // Applied each frame so that a setting changed meanwhile also reaches a sound already playing.
    SoundMute::apply(gameObject(), SoundMute::weapons());
}

void SpentCase::Land() {
    if (SoundMute::weapons()) return;  // silent while weapon sounds are off
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
}

void SpentCase::Expire() {
    engine::world().Destroy(gameObject());
}

}  // namespace shooter
