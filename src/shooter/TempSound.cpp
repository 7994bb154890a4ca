/*
 * Plays a clip once from an object spawned for it and destroys that object after lifetime seconds,
 * even if the clip is longer.
 */
#include "shooter/TempSound.h"

#include "engine/Engine.h"
#include "shooter/SoundMute.h"
#include "shooter/SoundObject.h"

namespace shooter {

ENGINE_REFLECT(TempSound) {
    r.field("lifetime", &TempSound::lifetime);
    r.method("Expire", &TempSound::Expire);
}

void TempSound::PlayAt(const std::string& clip, const engine::Vec3& point) {
    SoundObject::spawn<TempSound>("TempSound", clip, point);
}

void TempSound::Start() {
    // The mute is set before Play, so a muted clip is not heard ahead of the first Update.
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
