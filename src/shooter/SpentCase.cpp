#include "shooter/SpentCase.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(SpentCase) {
    r.field("landAfter", &SpentCase::landAfter).field("lifetime", &SpentCase::lifetime);
    r.method("Land", &SpentCase::Land).method("Expire", &SpentCase::Expire);
}

void SpentCase::SpawnAt(const engine::Vec3& point) {
    auto object = engine::world().instantiate("SpentCase");
    object->localPosition = point;
    auto source = object->addComponent<engine::AudioSource>();
    source->clip = "case_land";
    object->addComponent<SpentCase>();
}

void SpentCase::Start() {
    SoundMute::apply(gameObject(), SoundMute::weapons());
    Invoke("Land", landAfter);
    Invoke("Expire", lifetime);
}

void SpentCase::Update() {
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
