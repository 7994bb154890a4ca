#include "shooter/TempSound.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"

namespace shooter {

ENGINE_REFLECT(TempSound) {
    r.field("lifetime", &TempSound::lifetime);
    r.method("Expire", &TempSound::Expire);
}

void TempSound::PlayAt(const std::string& clip, const engine::Vec3& point) {
    auto object = engine::world().instantiate("TempSound");
    object->localPosition = point;
    auto source = object->addComponent<engine::AudioSource>();
    source->clip = clip;
    object->addComponent<TempSound>();
}

void TempSound::Start() {
    SoundMute::apply(gameObject(), SoundMute::world());
    auto sources = SoundMute::sourcesOn(gameObject());
    if (!sources.empty()) sources[0]->Play();
    Invoke("Expire", lifetime);
}

void TempSound::Update() {
    SoundMute::apply(gameObject(), SoundMute::world());
}

void TempSound::Expire() {
    engine::world().Destroy(gameObject());
}

}  // namespace shooter
