#include "shooter/SoundMute.h"

#include "engine/Engine.h"
#include "state/PrefKeys.h"

namespace shooter {

bool SoundMute::world() {
    return engine::prefs().GetInt(state::keys::MutedMusic) == 1;
}

bool SoundMute::weapons() {
    return engine::prefs().GetInt(state::keys::WeaponSoundMuted) == 1;
}

std::vector<engine::AudioSource*> SoundMute::sourcesOn(const engine::GameObject& object) {
    std::vector<engine::AudioSource*> out;
    for (const auto& c : object.components())
        if (auto* s = engine::exactCast<engine::AudioSource>(c.get())) out.push_back(s);
    return out;
}

void SoundMute::apply(const engine::GameObject& object, bool muted) {
    for (const auto& c : object.components())  // every frame of every NPC: no list made
        if (auto* s = engine::exactCast<engine::AudioSource>(c.get())) s->mute = muted;
}

}  // namespace shooter
