/*
 * Passes play, pause and stop requests to the mixer, using the source's address as the key. play
 * also stores a weak reference under that key, through which sync finds the source's current gain
 * and later drops dead entries.
 */
#include "app/WindowSound.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "render/SdlAudio.h"

namespace app {

float WindowSound::gainOf(const engine::AudioSource& source) {
    return source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
}

void WindowSound::play(engine::AudioSource& source, const std::string& clip, bool oneShot) {
    if (clip.empty()) return;
    // The insert succeeds once per name, which limits the warning to one. The log needs a running
    // engine.
    if (!mixer_.hasClip(clip) && unknown_.insert(clip).second && engine::Engine::exists())
        engine::log().warning("No sound made for the clip \"" + clip + "\"; it plays as a click");
    sources_[&source] = source.weak_from_this();
    mixer_.play(&source, clip, source.loop && !oneShot, oneShot, gainOf(source));
}

void WindowSound::pause(engine::AudioSource& source) {
    mixer_.pause(&source);
}

void WindowSound::stop(engine::AudioSource& source) {
    mixer_.stop(&source);
}

void WindowSound::sync() {
    mixer_.setGains([this](const void* key) {
        auto it = sources_.find(key);
        auto source = it == sources_.end() ? nullptr : it->second.lock();
        // Minus one, which gainOf cannot return, tells a vanished source from a muted one.
        if (!source || source->gameObject().destroyed) return -1.0f;
        return gainOf(static_cast<const engine::AudioSource&>(*source));
    });
    std::erase_if(sources_, [](const auto& entry) {
        auto source = entry.second.lock();
        return !source || source->gameObject().destroyed;
    });
}

}  // namespace app
