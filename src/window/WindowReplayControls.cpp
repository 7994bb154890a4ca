/*
 * Steers a replay by keys. A call to poll() drains SDL's event queue into the pause, speed and
 * quit fields; speed() and title() then read what it left, so they belong after it.
 */
#include "window/WindowReplayControls.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace window {

bool WindowReplayControls::poll() {
    changed_ = false;
    bool step = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type != SDL_KEYDOWN) continue;
        int faster = 0;
        switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
                quit_ = true;
                break;
            case SDLK_SPACE:
                // A held key sends repeated key-down events, which would flip the pause back and
                // forth.
                if (!e.key.repeat) paused_ = !paused_, changed_ = true;
                break;
            case SDLK_EQUALS:
            case SDLK_PLUS:
            case SDLK_KP_PLUS:
            case SDLK_RIGHTBRACKET:
                faster = 1;
                break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS:
            case SDLK_LEFTBRACKET:
                faster = -1;
                break;
            case SDLK_PERIOD:
            case SDLK_RIGHT:
                step = true;
                break;
            default:
                break;
        }
        if (faster != 0) {
            speedStep_ = std::clamp(speedStep_ + faster, kSlowestStep, kFastestStep);
            changed_ = true;
        }
    }
    // Quitting wins over a step, and several step presses in one pass still give one frame.
    return !quit_ && (!paused_ || step);
}

double WindowReplayControls::speed() const {
    return std::ldexp(1.0, speedStep_);
}

std::string WindowReplayControls::title() const {
    static const char* const speeds[] = {"0.25x", "0.5x", "1x", "2x", "4x"};
    // The slowest step, -2, maps to index 0, so step 0 reads as 1x.
    std::string title = std::string("Longshot replay ") + speeds[speedStep_ - kSlowestStep];
    if (paused_) title += " (paused: Space plays on, . steps a frame)";
    return title;
}

}  // namespace window
