#pragma once

#include <vector>

#include <cstdint>

#include "engine/EventChannel.h"
#include "engine/Math.h"
#include "render/Environment.h"

namespace audio {
class SdlAudio;
}

namespace window {

// Sounds the window adds to the fight on its own account: a gun's reload, heard of on the
// engine's event channel, and the footfalls of walking soldiers, on what the place's ground
// is. They play through the mixer without a game source, so nothing of the game or its
// trace changes, and they keep the game's sound keys as the kit's own sounds do: weapon
// sounds are silent while "AutoShoot" holds 1, soldiers' steps while "MUTEDMUSIC" does.
class WindowSounds {
public:
    void subscribe(engine::EventChannel& events, audio::SdlAudio& audio);
    void unsubscribe();
    // Steps where soldiers' feet came down this frame, as heard from `ear`.
    void footfalls(const std::vector<engine::Vec3>& where, render::Surface ground,
                   const engine::Vec3& ear);
    int32_t footfallsHeard() const { return footfallsHeard_; }

    static constexpr float kFootstepRange = 60;  // metres: no one hears a boot further off

private:
    audio::SdlAudio* audio_ = nullptr;
    int32_t footfallsHeard_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace window
