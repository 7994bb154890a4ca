/*
 * Keeps the playing flag and forwards each request to the engine's audio backend, which makes the
 * sound or ignores it. The reflection table exposes the settings and the plain calls by name.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace engine {

ENGINE_REFLECT(AudioSource) {
    r.field("clip", &AudioSource::clip).field("mute", &AudioSource::mute);
    r.field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
    r.field("volume", &AudioSource::volume);
    r.method("Play", &AudioSource::Play).method("Pause", &AudioSource::Pause);
    r.method("Stop", &AudioSource::Stop);
}

namespace {
void traceSound(const AudioSource& source, const char* op) {
    const Trace& trace = Engine::get().trace();
    // Checked first so that the object's path is not built when tracing is off.
    if (trace.enabled()) trace.emit("sound", {{"object", source.gameObject().path()}, {"op", op}});
}
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    traceSound(*this, "play");
    Engine::get().audio().play(*this, clip, false);
}

// Leaves playing_ alone: a one-shot neither starts nor ends the source's own clip as far as
// isPlaying is concerned.
void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    traceSound(*this, "oneshot");
    Engine::get().audio().play(*this, oneShotClip, true);
}

void AudioSource::Pause() {
    playing_ = false;
    traceSound(*this, "pause");
    Engine::get().audio().pause(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    Engine::get().audio().stop(*this);
}

}  // namespace engine
