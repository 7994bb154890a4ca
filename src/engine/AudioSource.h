#pragma once

#include "engine/Component.h"

namespace engine {

class AudioSource;

// Where sound goes: the window's mixer, or nowhere (headless runs).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(AudioSource&, const std::string& /*clip*/, bool /*oneShot*/) {}
    virtual void pause(AudioSource&) {}
    virtual void stop(AudioSource&) {}
};

// A sound source on an object: a clip, played, played once, paused, muted.
class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    std::string clip;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void PlayOneShot(const std::string& oneShotClip);
    void PlayOneShot() { PlayOneShot(clip); }
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }

    void Awake() override;

private:
    bool playing_ = false;
};

}  // namespace engine
