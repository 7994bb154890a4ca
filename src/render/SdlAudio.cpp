#include "render/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace render {

namespace {
constexpr size_t kMostVoices = 48;   // past this the oldest one-shot gives way
constexpr float kMasterGain = 0.7f;  // headroom for several shots at once
constexpr float kMusicGain = 0.6f;
}  // namespace

SdlAudio::SdlAudio(std::map<std::string, ClipSynth::Samples> clips) : clips_(std::move(clips)) {}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound (") + SDL_GetError() + ")";
        return false;
    }
    audioUp_ = true;
    SDL_AudioSpec want{};
    want.freq = ClipSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::mixCallback;
    want.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

float SdlAudio::gainOf(const engine::AudioSource& source) {
    return source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
}

const ClipSynth::Samples* SdlAudio::clipFor(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) it = clips_.find(ClipSynth::resolve(name));
    if (it != clips_.end()) return &it->second;
    if (unknown_.insert(name).second && engine::Engine::exists())
        engine::log().info("No sound made for the clip \"" + name + "\"; it plays as a click");
    return &clips_.at("click");
}

void SdlAudio::play(engine::AudioSource& source, const std::string& clip, bool oneShot) {
    if (clip.empty()) return;
    Voice voice;
    voice.samples = clipFor(clip);
    voice.loop = source.loop && !oneShot;
    voice.oneShot = oneShot;
    voice.gain = gainOf(source);
    if (voice.samples == &clips_.at("music")) voice.gain *= kMusicGain;
    voice.source = source.weak_from_this();
    voice.sourceKey = &source;
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    // Playing a source again starts its clip over; one-shots pile up beside it.
    if (!oneShot)
        std::erase_if(voices_,
                      [&](const Voice& v) { return v.sourceKey == &source && !v.oneShot; });
    if (voices_.size() >= kMostVoices) {
        auto oldest =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back(std::move(voice));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::pause(engine::AudioSource& source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (auto& v : voices_)
        if (v.sourceKey == &source) v.paused = true;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(engine::AudioSource& source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [&](const Voice& v) { return v.sourceKey == &source; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::sync() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [](const Voice& v) {
        auto source = v.source.lock();
        return !source || source->gameObject().destroyed;
    });
    for (auto& v : voices_) {
        auto source = std::static_pointer_cast<engine::AudioSource>(v.source.lock());
        float gain = gainOf(*source);
        v.gain = v.samples == &clips_.at("music") ? gain * kMusicGain : gain;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::setSuspended(bool suspended) {
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

size_t SdlAudio::voiceCount() const {
    if (!device_) return 0;
    SDL_LockAudioDevice(device_);
    size_t count = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return count;
}

void SdlAudio::mixCallback(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const auto& samples = *v.samples;
        for (int i = 0; i < frames && v.position < samples.size(); ++i) {
            float s = samples[v.position] * v.gain * kMasterGain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            if (++v.position >= samples.size() && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::tanh(out[i]);  // several loud clips at once bend, never crack
}

}  // namespace render
