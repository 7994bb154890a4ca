/*
 * Creates a sound object at the point of impact, plays its first source once when it starts, and
 * destroys the object after lifetime seconds.
 */
#include "shooter/ImpactEffect.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"
#include "shooter/SoundObject.h"

namespace shooter {

ENGINE_REFLECT(ImpactEffect) {
    r.field("lifetime", &ImpactEffect::lifetime);
    r.method("Expire", &ImpactEffect::Expire);
}

void ImpactEffect::SpawnAt(const engine::Vec3& point, const std::string& clip) {
    SoundObject::spawn<ImpactEffect>("ImpactEffect", clip, point);
}

void ImpactEffect::Start() {
    // Set once, when the effect starts.
    SoundMute::apply(gameObject(), SoundMute::world());
    auto sources = SoundMute::sourcesOn(gameObject());
    // The world mute has been applied by now, so the sound starts with the right setting. An
    // object without sources still expires.
    if (!sources.empty()) sources[0]->PlayOneShot();
    Invoke("Expire", lifetime);
}

void ImpactEffect::Expire() {
    engine::world().Destroy(gameObject());
}

}  // namespace shooter
