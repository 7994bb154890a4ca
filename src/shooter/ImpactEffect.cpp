#include "shooter/ImpactEffect.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(ImpactEffect) {
    r.field("lifetime", &ImpactEffect::lifetime);
    r.method("Expire", &ImpactEffect::Expire);
}

void ImpactEffect::SpawnAt(const engine::Vec3& point) {
    auto object = engine::world().instantiate("ImpactEffect");
    object->localPosition = point;
    auto source = object->addComponent<engine::AudioSource>();
    source->clip = "impact";
    object->addComponent<ImpactEffect>();
}

void ImpactEffect::Start() {
    // Set once, when the effect starts.
    SoundMute::apply(gameObject(), SoundMute::world());
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->PlayOneShot();
    Invoke("Expire", lifetime);
}

void ImpactEffect::Expire() {
    engine::world().Destroy(gameObject());
}

}  // namespace shooter
