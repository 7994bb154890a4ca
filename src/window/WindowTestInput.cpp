/*
 * Plays scripted input into SDL, so the program receives it as it would a real pad, finger or
 * window event. load() turns each line of a text file into a step, and play() carries out those
 * that are due at the given frame. Pad steps act on a virtual controller that an attach step has
 * to create first; touch and window steps are pushed onto SDL's event queue. Finger steps share
 * state from one to the next: which fingers are down, where each was last, and where the mouse
 * copy stands.
 */
#include "window/WindowTestInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

namespace window {

namespace {

// The number must fill the whole word: "12a", "+5", an empty word and a value too big for an int
// are all refused, while "-5" passes, so callers check the range themselves.
bool wholeNumber(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// One line's step, or a reason it is not one.
std::string parseStep(std::istringstream& words, WindowTestInput::Step& step) {
    using Kind = WindowTestInput::Step::Kind;
    // A word the line doesn't have leaves its string empty, and the checks below then refuse the
    // step by name.
    std::string frame, device, what, name, value, extra;
    words >> frame >> device >> what;
    if (!wholeNumber(frame, step.frame) || step.frame < 0)
        return "a line starts with the frame, a whole number from 0, not \"" + frame + "\"";
    if (device == "window") {
        step.kind = Kind::Window;
        if (what == "focus-lost")
            step.which = SDL_WINDOWEVENT_FOCUS_LOST;
        else if (what == "minimised")
            step.which = SDL_WINDOWEVENT_MINIMIZED;
        else if (what == "restored")
            step.which = SDL_WINDOWEVENT_RESTORED;
        else
            return "a window step is focus-lost, minimised or restored, not \"" + what + "\"";
    } else if (device == "touch" && (what == "down" || what == "move" || what == "up")) {
        step.kind = Kind::Finger;
        step.which = what == "down"   ? SDL_FINGERDOWN
                     : what == "move" ? SDL_FINGERMOTION
                                      : SDL_FINGERUP;
        // The finger's number is optional and comes last: "10 touch down 640 360 2" puts finger 2
        // down, and "12 touch up 2" lifts it without a position.
        std::string x, y, finger = "1";
        if (what != "up") {
            words >> x >> y;
            if (!wholeNumber(x, step.x) || !wholeNumber(y, step.y) || step.x < 0 || step.y < 0)
                return "a finger goes down or moves at X Y, whole pixels from 0, not \"" + x + " " +
                       y + "\"";
        }
        if (words >> finger && (!wholeNumber(finger, step.value) || step.value < 0))
            return "a finger's number is a whole number from 0, not \"" + finger + "\"";
        // With no number on the line the read fails and the word keeps its "1", so the value is
        // still to be set here.
        if (finger == "1") step.value = 1;
    } else if (device == "touch") {
        step.kind = Kind::Touch;
        if (what != "tap") return "a touch step is tap, down, move or up, not \"" + what + "\"";
    } else if (device != "pad") {
        return "after the frame comes pad or window (or touch), not \"" + device + "\"";
    } else if (what == "attach" || what == "detach") {
        step.kind = what == "attach" ? Kind::Attach : Kind::Detach;
    } else if (what == "axis") {
        words >> name >> value;
        step.kind = Kind::Axis;
        step.which = SDL_GameControllerGetAxisFromString(name.c_str());
        if (step.which == SDL_CONTROLLER_AXIS_INVALID) return "no axis is called \"" + name + "\"";
        // Triggers have no negative side in a script: they run from 0, let go, to 32767, while
        // sticks use the full signed range.
        bool trigger = step.which == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                       step.which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        if (!wholeNumber(value, step.value) || step.value > 32767 ||
            step.value < (trigger ? 0 : -32768))
            return "an axis value is a whole number " + std::string(trigger ? "0" : "-32768") +
                   "..32767, not \"" + value + "\"";
    } else if (what == "button") {
        words >> name >> value;
        step.kind = Kind::Button;
        step.which = SDL_GameControllerGetButtonFromString(name.c_str());
        if (step.which == SDL_CONTROLLER_BUTTON_INVALID)
            return "no button is called \"" + name + "\"";
        if (value != "down" && value != "up")
            return "a button goes down or up, not \"" + value + "\"";
        step.value = value == "down";
    } else {
        return "a pad step is attach, detach, axis or button, not \"" + what + "\"";
    }
    if (words >> extra) return "more on the line than the step: \"" + extra + "\"";
    return "";
}

}  // namespace

// A pad still attached is closed through SDL here, so this object must go before SDL's joystick
// subsystem shuts down.
WindowTestInput::~WindowTestInput() {
    detach();
}

bool WindowTestInput::load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Without a '#', find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string first;
        // Blank and comment lines are skipped but still counted, so the number in an error matches
        // the file.
        if (!(words >> first)) continue;
        // The check above took the first word, so the line is rewound for parseStep(); seekg()
        // also clears the end flag that a one-word line has set by now.
        words.seekg(0);
        Step step;
        if (std::string problem = parseStep(words, step); !problem.empty()) {
            error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        steps_.push_back(step);
    }
    return true;
}

void WindowTestInput::play(int frame, unsigned windowId) {
    // Steps run in file order and aren't sorted, so a later frame holds back what follows it: with
    // frames 10, 30, 20 the last step waits until 30. Comparing with <= lets steps catch up if a
    // frame number is skipped.
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const Step& step = steps_[next_++];
        switch (step.kind) {
            case Step::Kind::Attach:
                attach();
                break;
            case Step::Kind::Detach:
                detach();
                break;
            case Step::Kind::Axis:
                setAxis(step.which, step.value);
                break;
            case Step::Kind::Button:
                // Button and axis steps have no effect while no pad is attached.
                if (pad_)
                    SDL_JoystickSetVirtualButton(pad_, step.which, static_cast<Uint8>(step.value));
                break;
            case Step::Kind::Touch:
                // A tap is a press and a lift at the middle of the window, both queued in the same
                // frame. It leaves the finger state alone and sends no mouse copy.
                for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
                    SDL_Event event{};
                    event.type = type;
                    event.tfinger.windowID = windowId;
                    event.tfinger.x = event.tfinger.y = 0.5f;
                    event.tfinger.pressure = type == SDL_FINGERDOWN ? 1.0f : 0.0f;
                    SDL_PushEvent(&event);
                }
                break;
            case Step::Kind::Finger:
                finger(step, windowId);
                break;
            case Step::Kind::Window: {
                // Only the notice is sent; the window itself is neither minimised nor restored.
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.windowID = windowId;
                event.window.event = static_cast<Uint8>(step.which);
                SDL_PushEvent(&event);
                break;
            }
        }
    }
}

void WindowTestInput::finger(const Step& step, unsigned windowId) {
    // The size of 1 stands in when no window has this id, so the divisions below stay defined.
    int width = 1, height = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &width, &height);
    // The iterator stays good for the erase below: only a finger going down can grow the list, and
    // only a lift erases.
    auto down = std::find(fingersDown_.begin(), fingersDown_.end(), step.value);
    if (step.which == SDL_FINGERDOWN && down == fingersDown_.end())
        fingersDown_.push_back(step.value);
    // The mouse copy follows the finger at the front of the list. This is settled before the
    // erase, so that lifting that finger still releases the button.
    const bool first = !fingersDown_.empty() && fingersDown_.front() == step.value;
    SDL_Event event{};
    event.type = static_cast<Uint32>(step.which);
    event.tfinger.windowID = windowId;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = step.value;
    // A lift carries no position of its own, so it is sent from where the finger last was.
    if (step.which != SDL_FINGERUP) fingerAt_[step.value] = {step.x, step.y};
    const auto [x, y] = fingerAt_[step.value];
    // SDL gives finger positions as fractions of the window: pixel 640 of a width of 1280 is 0.5.
    event.tfinger.x = static_cast<float>(x) / static_cast<float>(std::max(width, 1));
    event.tfinger.y = static_cast<float>(y) / static_cast<float>(std::max(height, 1));
    event.tfinger.pressure = step.which == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&event);
    if (step.which == SDL_FINGERUP && down != fingersDown_.end()) fingersDown_.erase(down);
    if (!first) return;
    // SDL's mouse copy of the first finger: it moves there, and presses or lets go.
    if (step.which != SDL_FINGERUP) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = windowId;
        // Marks the event as made from a touch, so a handler can tell it from a real mouse.
        motion.motion.which = SDL_TOUCH_MOUSEID;
        motion.motion.x = step.x, motion.motion.y = step.y;
        // Measured from the last mouse copy: from 100,100 to 130,90 is 30 and -10. The stored
        // position must be updated after this, not before.
        motion.motion.xrel = step.x - mouseX_, motion.motion.yrel = step.y - mouseY_;
        // On the way down the motion goes out ahead of the button press, so no button is held yet.
        motion.motion.state = step.which == SDL_FINGERMOTION ? SDL_BUTTON_LMASK : 0;
        mouseX_ = step.x, mouseY_ = step.y;
        SDL_PushEvent(&motion);
    }
    if (step.which == SDL_FINGERMOTION) return;
    SDL_Event button{};
    button.type = step.which == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = windowId;
    button.button.which = SDL_TOUCH_MOUSEID;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = step.which == SDL_FINGERDOWN ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = mouseX_, button.button.y = mouseY_;
    SDL_PushEvent(&button);
}

void WindowTestInput::attach() {
    if (pad_) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;  // SDL maps it as a game controller
    // Axes and buttons are laid out in SDL's controller order, which lets a step's controller axis
    // or button number serve directly as the joystick's index.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Longshot test controller";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0 || !(pad_ = SDL_JoystickOpen(device))) {
        std::cerr << "longshot: the test controller could not be attached: " << SDL_GetError()
                  << "\n";
        return;
    }
    // The instance id stays with the pad while device indices shift as others come and go, so
    // detach() finds it by this.
    padInstance_ = SDL_JoystickInstanceID(pad_);
}

void WindowTestInput::detach() {
    if (!pad_) return;
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    // Detaching needs the current device index, so it is looked up afresh. The loop stops there,
    // as removal renumbers the devices.
    for (int device = 0; device < SDL_NumJoysticks(); ++device)
        if (SDL_JoystickGetDeviceInstanceID(device) == padInstance_) {
            SDL_JoystickDetachVirtual(device);
            break;
        }
    padInstance_ = -1;
}

void WindowTestInput::setAxis(int axis, int value) {
    if (!pad_) return;
    // The controller API reads a trigger from its lowest raw value up: 0 is let go.
    bool trigger =
        axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // Stretches 0..32767 over the raw range: 0 becomes -32768, 16384 becomes 0 and 32767 becomes
    // 32766.
    int raw = trigger ? value * 2 - 32768 : value;
    SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(std::clamp(raw, -32768, 32767)));
}

}  // namespace window
