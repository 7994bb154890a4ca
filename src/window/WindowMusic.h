#pragma once

#include <cstdint>

namespace engine {
class Engine;
}
namespace audio {
class SdlAudio;
}

namespace window {

// What the window's music does beyond the game's own music source: the piece for where
// the player is (the menu's theme, the place's own air in a level), the level's bed that
// swells as the kills near the target, and a sting when the level is won or lost. All of it
// is heard through the game's music source, so it is muted, paused and stopped with it.
class WindowMusic {
public:
    // Once a frame, after the game's frame.
    void follow(engine::Engine& engine, audio::SdlAudio& audio);
    void onSceneChange();

    // How loud the level's bed is with KILLS of TARGET: low at the start, full at the end.
    static float tensionFor(int32_t kills, int32_t target);

private:
    bool winUp_ = false, lossUp_ = false;  // the panels as last seen
};

}  // namespace window
