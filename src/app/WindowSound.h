#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/AudioSource.h"

namespace render {
class SdlAudio;
}

namespace app {

// The game's sound sources heard through the window's mixer: plays, pauses and stops go
// to it as the sources ask, and once a frame (sync) their mute and volume follow, and
// sources that are gone fall silent.
class WindowSound : public engine::AudioBackend {
public:
    explicit WindowSound(render::SdlAudio& mixer) : mixer_(mixer) {}

    void play(engine::AudioSource& source, const std::string& clip, bool oneShot) override;
    void pause(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;
    // Once a frame, on the main thread.
    void sync();

    static float gainOf(const engine::AudioSource& source);

private:
    render::SdlAudio& mixer_;
    std::unordered_map<const void*, std::weak_ptr<engine::Component>> sources_;
    std::set<std::string> unknown_;  // clip names warned about, once each
};

}  // namespace app
