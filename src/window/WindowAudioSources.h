#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/SdlAudio.h"
#include "engine/AudioSource.h"

namespace window {

// The game's sound sources handed to the mixer as plain values: when one plays, pauses or
// stops, and once a frame what each still live one is (its volume, its mute, where it is).
// The engine plays its sources through this; the mixer sees no component.
class WindowAudioSources : public engine::AudioBackend {
public:
    explicit WindowAudioSources(audio::SdlAudio& audio) : audio_(audio) {}

    void play(engine::AudioSource& source, const std::string& clip, bool oneShot) override;
    void pause(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;

    // Once a frame: the mixer follows the sources still live, and lets go of those gone.
    void sync();

private:
    struct Known {
        audio::SourceKey key = 0;
        std::weak_ptr<engine::Component> source;
    };
    audio::SourceKey keyOf(engine::AudioSource& source);
    static audio::SourceSound soundOf(const engine::AudioSource& source, audio::SourceKey key);

    audio::SdlAudio& audio_;
    std::map<const engine::AudioSource*, Known> known_;
    audio::SourceKey nextKey_ = 1;
    audio::LiveSources live_;  // kept to reuse its room
};

}  // namespace window
