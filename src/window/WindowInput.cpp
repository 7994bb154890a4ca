/*
 * Turns one frame's SDL events into commands for the player, pointer events for the menus and
 * window events. `poll` clears the last frame's results, drains the queue, then reads the held
 * actions from `held_` and lays the controller's share over them; the getters serve that result
 * until the next `poll`. Presses are gathered as events arrive, while holds are read once at the
 * end from what is still down. `play` fills the same results from a recorded frame instead, and
 * `swallowClick` must come after `poll` and before the results are read.
 */
#include "window/WindowInput.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "render/GlWindow.h"

namespace window {

namespace {

// About a quarter of the stick's full travel.
constexpr int kStickPush = 8000;  // of 32767: a stick pushed on purpose, not resting noise

// SDL reports the mouse in window units; drawing works in drawable pixels.
float pixelsPerUnit(const render::GlWindow& window) {
    // Drawable pixels for one window unit: 2560 pixels across a window 1280 units wide give 2. The
    // width's ratio serves both axes, and a window of no width gives 1 rather than a division by
    // zero.
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdl(), &w, &h);
    return w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
}

}  // namespace

void WindowInput::play(const session::PlayerCommands& commands,
                       const session::PointerEvents& pointer, const session::WindowEvents& events) {
    commands_ = commands;
    pointer_ = pointer;
    events_ = events;
    // The recording also decides whether touch is in use, so `lastInputTouch` answers as it did in
    // the recorded frame.
    lastInputTouch_ = commands.touchInUse;
    fingers_.clear();  // what they asked for is in the commands already
}

void WindowInput::poll(const render::GlWindow& window, double frameSeconds) {
    commands_ = {};
    pad_.beginFrame();
    events_ = {};
    // Presses and releases last one frame, but the pointer's place is carried over: a mouse that
    // rests sends no motion event to give it again.
    session::PointerEvents last = pointer_;
    pointer_ = {};
    pointer_.x = last.x;
    pointer_.y = last.y;
    const float scale = pixelsPerUnit(window);
    // Read once, so that every event of this frame is judged by the same mode.
    const bool aiming = window.mouseCaptured();
    fingers_.clear();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        noteInputKind(e);
        noteFinger(e, window);
        // An event the pad takes goes no further; the two notes above have already seen it.
        if (pad_.handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                events_.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    events_.focusLost = true;
                    held_.erase(
                        bindings_.inputOf(Action::HoldBreath));  // its key-up goes elsewhere
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    events_.minimised = true;
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    events_.restored = true;
                break;
            case SDL_MOUSEMOTION:
                if (aiming) {
                    // While aiming, the motions of a frame add up: moves of 3 and 4 units make a
                    // look of 7. These are raw units, not scaled to pixels.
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
                int32_t input = WindowBindings::mouseInput(e.button.button);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    leftHeld_ = down;
                    // Letting go ends the swallowing, so the next press counts again.
                    if (!down) leftSwallowed_ = false;
                    if (!aiming) {
                        // Off the aim the left button is the pointer's, whatever it is bound to.
                        pointer_.x = x, pointer_.y = y;
                        if (down)
                            pointer_.pressed = true, pointer_.pressX = x, pointer_.pressY = y;
                        else
                            pointer_.released = true, pointer_.releaseX = x, pointer_.releaseY = y;
                    }
                }
                // A button without an input code can't be bound, so it is neither held nor
                // reported.
                if (input == 0) break;
                if (!down) {
                    held_.erase(input);
                    break;
                }
                held_.insert(input);
                // The first input pressed in the frame is the one reported; later ones leave it
                // alone.
                if (!events_.pressedInput) events_.pressedInput = input;
                // Off the aim a left click belongs to the pointer and sets off no bound action,
                // though it still counts as held. Other buttons act in either mode.
                if (aiming || e.button.button != SDL_BUTTON_LEFT) inputDown(input, aiming);
                break;
            }
            case SDL_MOUSEWHEEL:
                commands_.wheel += e.wheel.y;
                wheelTurned(e.wheel.y, aiming);
                break;
            case SDL_KEYDOWN:
                // The system's key repeat is dropped, so holding the next-gun key steps one gun,
                // not a stream of them.
                if (e.key.repeat) break;
                keyDown(e.key.keysym.sym, aiming);
                break;
            case SDL_KEYUP:
                held_.erase(WindowBindings::keyInput(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
    // Read after the whole queue, so these tell the state at the frame's end. A fire button
    // pressed and let go within one frame leaves `firePressed` set and `fireHeld` false.
    commands_.grenadeHeld = held(Action::Grenade);
    commands_.breathHeld = held(Action::HoldBreath);
    commands_.scopeHeld = held(Action::Scope);
    commands_.fireHeld = held(Action::Fire) && aiming;
    pointer_.held = leftHeld_ && !leftSwallowed_ && !aiming;
    // The pad's commands are read by `addPad`, so its frame is closed first; `addPad` in turn adds
    // to the holds set above, which would otherwise overwrite it.
    pad_.endFrame(static_cast<float>(frameSeconds));
    addPad(frameSeconds);
    commands_.touchInUse = lastInputTouch_;
}

void WindowInput::noteFinger(const SDL_Event& e, const render::GlWindow& window) {
    FingerEvent finger;
    switch (e.type) {
        case SDL_FINGERDOWN:
            finger.kind = FingerEvent::Kind::Down;
            break;
        case SDL_FINGERMOTION:
            finger.kind = FingerEvent::Kind::Move;
            break;
        case SDL_FINGERUP:
            finger.kind = FingerEvent::Kind::Up;
            break;
        default:
            return;
    }
    // SDL gives a finger's place as a share of the window's width and height.
    finger.finger = static_cast<int64_t>(e.tfinger.fingerId);
    // A finger at 0.5 across a window 1280 pixels wide lands at 640, the same drawable pixels as
    // the pointer's.
    finger.x = e.tfinger.x * static_cast<float>(window.width());
    finger.y = e.tfinger.y * static_cast<float>(window.height());
    fingers_.push_back(finger);
}

// Events not named here leave the answer as it was, among them a finger or a button going up. A
// controller's axis counts only past `kStickPush`, so a resting stick doesn't take the touch
// controls away.
void WindowInput::noteInputKind(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            lastInputTouch_ = true;
            break;
        case SDL_MOUSEMOTION:
            lastInputTouch_ = e.motion.which == SDL_TOUCH_MOUSEID;  // SDL's copy of a finger
            break;
        case SDL_MOUSEBUTTONDOWN:
            lastInputTouch_ = e.button.which == SDL_TOUCH_MOUSEID;
            break;
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_JOYBUTTONDOWN:
            lastInputTouch_ = false;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::abs(e.caxis.value) > kStickPush) lastInputTouch_ = false;
            break;
        default:
            break;
    }
}

void WindowInput::keyDown(int32_t sdlKey, bool aiming) {
    int32_t input = WindowBindings::keyInput(sdlKey);
    if (!events_.pressedInput) events_.pressedInput = input;
    held_.insert(input);
    // Esc always pauses and F11 always fills the screen, so that no binding can lock the
    // player in; the other fixed keys give way to a binding.
    if (sdlKey == SDLK_ESCAPE) {
        events_.escape = true;
        commands_.pause = true;
    }
    if (sdlKey == SDLK_F11) events_.toggleFullscreen = true;
    // A bound key stops here: a 3 bound to reload reloads and does not also select the third gun.
    if (bindings_.boundToAny(input)) {
        inputDown(input, aiming);
        return;
    }
    switch (sdlKey) {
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
            // Guns are counted from zero: key 1 selects 0 and key 9 selects 8.
            if (sdlKey >= SDLK_1 && sdlKey <= SDLK_9) commands_.selectWeapon = sdlKey - SDLK_1;
            break;
    }
}

// What one press does at once. The tests are separate, so each action this input is bound to takes
// effect. Grenade, breath and scope are missing because `poll` reads them as holds; the gun steps
// are a net count, so one forward and one back cancel out.
void WindowInput::inputDown(int32_t input, bool aiming) {
    if (bindings_.bound(input, Action::Fire) && aiming) commands_.firePressed = true;
    if (bindings_.bound(input, Action::Reload)) commands_.reload = true;
    if (bindings_.bound(input, Action::NextGun)) ++commands_.weaponSteps;
    if (bindings_.bound(input, Action::PreviousGun)) --commands_.weaponSteps;
    if (bindings_.bound(input, Action::Pause)) commands_.pause = true;
}

void WindowInput::wheelTurned(int notches, bool aiming) {
    if (notches == 0) return;
    // The wheel has no release event, so its code is not put in `held_`.
    int32_t input = notches > 0 ? state::InputCode::WheelUp : state::InputCode::WheelDown;
    if (!events_.pressedInput) events_.pressedInput = input;
    int count = notches > 0 ? notches : -notches;
    // Each notch counts as a press: three notches up, bound to the next gun, give `wheelGunSteps`
    // of 3. They are counted apart from the steps that keys and buttons make.
    for (int i = 0; i < count; ++i) {
        if (bindings_.bound(input, Action::NextGun)) ++commands_.wheelGunSteps;
        if (bindings_.bound(input, Action::PreviousGun)) --commands_.wheelGunSteps;
        if (bindings_.bound(input, Action::Fire) && aiming) commands_.firePressed = true;
        if (bindings_.bound(input, Action::Reload)) commands_.reload = true;
        if (bindings_.bound(input, Action::Pause)) commands_.pause = true;
    }
}

void WindowInput::addPad(double frameSeconds) {
    // A controller asks for what the mouse and keys ask for; either may be used at any time.
    const PadCommands& pad = pad_.commands();
    const float seconds = static_cast<float>(frameSeconds);
    // Scaled by the frame's length, so the turn doesn't depend on the frame rate: a full push of 1
    // over 0.1 seconds turns a tenth of `kTurnDegreesPerSecond`.
    commands_.turnX = pad.aimX * WindowPad::kTurnDegreesPerSecond * seconds;
    commands_.turnY = pad.aimY * WindowPad::kTurnDegreesPerSecond * seconds;
    // Joined with "or", so an idle controller doesn't let go what a key or button holds.
    commands_.fireHeld = commands_.fireHeld || pad.fireHeld;
    commands_.scopeHeld = commands_.scopeHeld || pad.scopeHeld;
    commands_.breathHeld = commands_.breathHeld || pad.breathHeld;
    commands_.grenadeHeld = commands_.grenadeHeld || pad.grenadeHeld;
    commands_.reload = commands_.reload || pad.reload;
    commands_.pause = commands_.pause || pad.pause;
    commands_.weaponSteps += pad.weaponSteps;
    commands_.zoomKeys += pad.zoomSteps;
    commands_.aimTouched = pad.aimTouched();
    commands_.focusX = pad.focusX;
    commands_.focusY = pad.focusY;
    commands_.pressFocused = pad.pressFocused;
    commands_.padBack = pad.back;
    commands_.padButton = pad.anyButton;
}

void WindowInput::swallowClick() {
    commands_.firePressed = false;
    commands_.fireHeld = false;
    pointer_.pressed = pointer_.released = pointer_.held = false;
    // No place on the window: a stale press point can't be matched to a button.
    pointer_.pressX = pointer_.pressY = pointer_.releaseX = pointer_.releaseY = -1;
    // Set only if the button is still down. If it was already let go within the frame there is no
    // release left to wait for, and the next click must count.
    leftSwallowed_ = leftHeld_;
}

}  // namespace window
