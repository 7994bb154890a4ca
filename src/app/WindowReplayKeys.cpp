/*
 * Drains SDL's queue into one frame's playback requests, starting from nothing on each call, so no
 * key state is kept between frames.
 */
#include "app/WindowReplayKeys.h"

#include <SDL2/SDL.h>

namespace app {

ReplayKeys WindowReplayKeys::poll() {
    ReplayKeys keys;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keys.quit = true;
        if (e.type != SDL_KEYDOWN) continue;
        switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
                keys.quit = true;
                break;
            case SDLK_SPACE:
                // Flips instead of setting, so two presses in one frame cancel out; repeats are
                // ignored, or holding Space would flicker.
                if (!e.key.repeat) keys.pause = !keys.pause;
                break;
            case SDLK_EQUALS:
            case SDLK_PLUS:
            case SDLK_KP_PLUS:
            case SDLK_RIGHTBRACKET:
                // Repeats do count here, so holding the key keeps changing the speed.
                ++keys.faster;
                break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS:
            case SDLK_LEFTBRACKET:
                --keys.faster;
                break;
            case SDLK_PERIOD:
            case SDLK_RIGHT:
                keys.step = true;
                break;
            default:
                break;
        }
    }
    return keys;
}

}  // namespace app
