#include "shooter/SoundMute.h"

#include "engine/Engine.h"
#include "state/PrefKeys.h"

namespace shooter {

namespace {

// Every NPC asks every frame: the answer is read again only after the store has changed.
struct KeptKey {
    const char* key;
    uint64_t version = 0;
    bool on = false;

    bool read() {
        const engine::Prefs& prefs = engine::prefs();
        if (version != prefs.version()) {
            on = prefs.GetInt(key) == 1;
            version = prefs.version();
        }
        return on;
    }
};

}  // namespace

bool SoundMute::world() {
    static KeptKey muted{state::keys::MutedMusic};
    return muted.read();
}

bool SoundMute::weapons() {
    static KeptKey muted{state::keys::WeaponSoundMuted};
    return muted.read();
}

std::vector<engine::AudioSource*> SoundMute::sourcesOn(const engine::GameObject& object) {
    std::vector<engine::AudioSource*> out;
    for (const auto& c : object.components())
        if (auto* s = engine::exactCast<engine::AudioSource>(c.get())) out.push_back(s);
    return out;
}

void SoundMute::apply(const engine::GameObject& object, bool muted) {
    // Every frame of every NPC: no list made, and the class table looked up once.
    static const engine::ClassInfo* const source = &engine::AudioSource::StaticClass();
    for (const auto& c : object.components())
        if (&c->classInfo() == source) static_cast<engine::AudioSource&>(*c).mute = muted;
}

}  // namespace shooter
