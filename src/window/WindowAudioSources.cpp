/*
 * Gives each engine sound source a numeric key and passes the mixer plain values under that key.
 * Playing, pausing and stopping all look the key up first, making one if needed. The once-a-frame
 * pass then drops the sources that are gone and hands over fresh values for the rest.
 */
#include "window/WindowAudioSources.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace window {

audio::SourceSound WindowAudioSources::soundOf(const engine::AudioSource& source,
                                               audio::SourceKey key) {
    audio::SourceSound sound;
    sound.key = key;
    sound.gain = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
    sound.loop = source.loop;
    sound.where = source.gameObject().position();
    return sound;
}

audio::SourceKey WindowAudioSources::keyOf(engine::AudioSource& source) {
    // A source met again at the place of one that is gone is a new one.
    Known& known = known_[&source];
    // Key 0 marks an entry the map has just made, since real keys start at 1. An expired pointer
    // means the address was reused, so the newcomer must not inherit the old key.
    if (!known.key || known.source.expired()) {
        known.key = nextKey_++;
        known.source = source.weak_from_this();
    }
    return known.key;
}

void WindowAudioSources::play(engine::AudioSource& source, const std::string& clip, bool oneShot) {
    audio_.play(soundOf(source, keyOf(source)), clip, oneShot);
}

void WindowAudioSources::pause(engine::AudioSource& source) {
    audio_.pause(keyOf(source));
}

void WindowAudioSources::stop(engine::AudioSource& source) {
    audio_.stop(keyOf(source));
}

void WindowAudioSources::sync() {
    live_.clear();
    for (auto it = known_.begin(); it != known_.end();) {
        auto source = std::static_pointer_cast<engine::AudioSource>(it->second.source.lock());
        // An object marked destroyed is dropped even while something still holds its component.
        if (!source || source->gameObject().destroyed) {
            it = known_.erase(it);
            continue;
        }
        live_.emplace(it->second.key, soundOf(*source, it->second.key));
        ++it;
    }
    audio_.sync(live_);
}

}  // namespace window
