/*
 * Gathers each frame's SDL events and controller state into commands, pointer and window events
 * that the game reads afterwards. poll clears the last frame's results, drains the event queue,
 * derives the held states and lets addPad merge the controller in. SDL reports buttons and keys
 * only as they change, so the held flags outlive the frame. Whether the window has captured the
 * mouse decides if the left button fires or presses the UI.
 */
#include "app/WindowInput.h"

#include <SDL2/SDL.h>

#include "render/GlWindow.h"

namespace app {

namespace {

// SDL reports the mouse in window units; drawing works in drawable pixels.
float pixelsPerUnit(const render::GlWindow& window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdl(), &w, &h);
    // For example, a window 1280 units wide with 2560 drawable pixels gives 2. A zero width falls
    // back to 1 instead of dividing by it.
    return w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
}

}  // namespace

// Replaces the frame's results whole and leaves the held flags alone. The next poll starts afresh
// except for the pointer's position, which it carries over from here.
void WindowInput::play(const PlayerCommands& commands, const PointerEvents& pointer,
                       const WindowEvents& events) {
    commands_ = commands;
    pointer_ = pointer;
    events_ = events;
}

void WindowInput::poll(const render::GlWindow& window, double frameSeconds) {
    commands_ = {};
    pad_.beginFrame();
    events_ = {};
    // A resting mouse sends no motion event, so the position must survive the reset; presses and
    // releases must not.
    PointerEvents last = pointer_;
    pointer_ = {};
    pointer_.x = last.x;
    pointer_.y = last.y;
    const float scale = pixelsPerUnit(window);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The pad sees each event first, and one it handles goes no further.
        if (pad_.handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                events_.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    events_.focusLost = true;
                    breathHeld_ = false;  // the key-up goes to another window
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    events_.minimised = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    events_.restored = true;
                break;
            case SDL_MOUSEMOTION:
                // While captured, only relative travel counts, summed over the frame's motion
                // events and left unscaled; the pointer stays where it was.
                if (window.mouseCaptured()) {
                    commands_.lookX += static_cast<float>(e.motion.xrel);
                    commands_.lookY += static_cast<float>(e.motion.yrel);
                } else {
                    pointer_.x = static_cast<float>(e.motion.x) * scale;
                    pointer_.y = static_cast<float>(e.motion.y) * scale;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                float x = static_cast<float>(e.button.x) * scale,
                      y = static_cast<float>(e.button.y) * scale;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    leftHeld_ = down;
                    // Letting go ends the swallowing, so the next press counts again.
                    if (!down) leftSwallowed_ = false;
                    if (!window.mouseCaptured()) {
                        pointer_.x = x, pointer_.y = y;
                        if (down)
                            pointer_.pressed = true, pointer_.pressX = x, pointer_.pressY = y;
                        else
                            pointer_.released = true, pointer_.releaseX = x, pointer_.releaseY = y;
                    } else if (down) {
                        // Catches a click that goes down and up within one poll, which fireHeld
                        // would miss because it is read only after the loop.
                        commands_.firePressed = true;
                    }
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    rightHeld_ = down;
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                commands_.wheel += e.wheel.y;
                break;
            case SDL_KEYDOWN:
                // The system's key repeats are dropped, so a held + zooms one step and not a
                // stream of them.
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        commands_.pause = true;
                        break;
                    case SDLK_r:
                        commands_.reload = true;
                        break;
                    case SDLK_g:
                        grenadeHeld_ = true;
                        break;
                    case SDLK_F11:
                        events_.toggleFullscreen = true;
                        break;
                    case SDLK_LSHIFT:
                    case SDLK_RSHIFT:
                        breathHeld_ = true;
                        break;
                    case SDLK_EQUALS:
                    case SDLK_PLUS:
                    case SDLK_KP_PLUS:
                        ++commands_.zoomKeys;
                        break;
                    case SDLK_MINUS:
                    case SDLK_KP_MINUS:
                        --commands_.zoomKeys;
                        break;
                    default:
                        // The digit keycodes run in sequence, so 3 selects index 2. With two
                        // digits in one frame the later one wins.
                        if (e.key.keysym.sym >= SDLK_1 && e.key.keysym.sym <= SDLK_9)
                            commands_.selectWeapon = e.key.keysym.sym - SDLK_1;
                        break;
                }
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_g) grenadeHeld_ = false;
                if (e.key.keysym.sym == SDLK_LSHIFT || e.key.keysym.sym == SDLK_RSHIFT)
                    breathHeld_ = false;
                break;
            default:
                break;
        }
    }
    commands_.grenadeHeld = grenadeHeld_;
    commands_.breathHeld = breathHeld_;
    // Worked out after the loop, from the final button and capture state. The held button goes to
    // the pointer or to the trigger, never to both, and to neither while its click is swallowed.
    pointer_.held = leftHeld_ && !leftSwallowed_ && !window.mouseCaptured();
    commands_.fireHeld = leftHeld_ && !leftSwallowed_ && window.mouseCaptured();
    commands_.scopeHeld = rightHeld_;
    pad_.endFrame();
    addPad(frameSeconds);
}

void WindowInput::addPad(double frameSeconds) {
    // A controller asks for what the mouse and keys ask for; either may be used at any time.
    const PadCommands& pad = pad_.commands();
    const float seconds = static_cast<float>(frameSeconds);
    // A stick gives a rate, so it is multiplied by the frame's length to turn equally fast at any
    // frame rate: half deflection for 0.02 s turns a hundredth of kTurnDegreesPerSecond. Mouse
    // travel is already a distance and needs no such factor.
    commands_.turnX = pad.aimX * WindowPad::kTurnDegreesPerSecond * seconds;
    commands_.turnY = pad.aimY * WindowPad::kTurnDegreesPerSecond * seconds;
    // Merged with "or", so an idle controller can't cancel what the mouse or keys hold.
    commands_.fireHeld = commands_.fireHeld || pad.fireHeld;
    commands_.scopeHeld = commands_.scopeHeld || pad.scopeHeld;
    commands_.breathHeld = commands_.breathHeld || pad.breathHeld;
    commands_.grenadeHeld = commands_.grenadeHeld || pad.grenadeHeld;
    commands_.reload = commands_.reload || pad.reload;
    commands_.pause = commands_.pause || pad.pause;
    // Counts add up instead: two presses of + and one pad step of -1 leave a zoom of 1.
    commands_.weaponSteps += pad.weaponSteps;
    commands_.zoomKeys += pad.zoomSteps;
    commands_.aimTouched = pad.aimTouched();
    commands_.focusX = pad.focusX;
    commands_.focusY = pad.focusY;
    commands_.pressFocused = pad.pressFocused;
    commands_.padButton = pad.anyButton;
}

// Belongs after poll, which would otherwise rebuild what is cleared here. It clears the merged
// fireHeld too, so a controller's trigger is also dropped for this frame.
void WindowInput::swallowClick() {
    commands_.firePressed = false;
    commands_.fireHeld = false;
    pointer_.pressed = pointer_.released = pointer_.held = false;
    pointer_.pressX = pointer_.pressY = pointer_.releaseX = pointer_.releaseY = -1;
    // Swallowing lasts past this frame only if the button is still down. After a click already let
    // go there is nothing to wait for, and the next press works as usual.
    leftSwallowed_ = leftHeld_;
}

}  // namespace app
