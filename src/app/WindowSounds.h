#pragma once

#include <vector>

#include "engine/EventChannel.h"

namespace render {
class SdlAudio;
}

namespace app {

// Sounds the window adds to the fight on its own account, heard of on the engine's event
// channel: a gun's reload. They play through the mixer without a game source, so nothing
// of the game or its trace changes, and they keep the game's sound keys: weapon sounds are
// silent while "AutoShoot" holds 1.
class WindowSounds {
public:
    void subscribe(engine::EventChannel& events, render::SdlAudio& audio);
    void unsubscribe();

private:
    render::SdlAudio* audio_ = nullptr;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace app
