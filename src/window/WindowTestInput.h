#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct _SDL_Joystick;

namespace window {

// For tests only (the hidden window option --test-input FILE): a timeline of what a player
// would do with a game controller and the window, played at given frames of the window's
// loop. A virtual controller is plugged in and out and its sticks, triggers and buttons
// set through SDL's virtual joystick, so the game reads it as it reads a real one; window
// events go into SDL's queue as the system would put them. Each line of the file:
//
//   FRAME pad attach | pad detach
//   FRAME pad axis leftx|lefty|rightx|righty|lefttrigger|righttrigger VALUE  (-32768..32767;
//         a trigger 0 to 32767)
//   FRAME pad button a|b|x|y|back|start|leftstick|rightstick|leftshoulder|rightshoulder|
//         dpup|dpdown|dpleft|dpright down|up
//   FRAME window focus-lost|minimised|restored
//   FRAME touch tap   (a finger down and up on the middle of the window, as a touch screen
//         reports it)
//   FRAME touch down|move X Y [FINGER] | touch up [FINGER]   (a finger, 1 unless given, at
//         X Y window pixels; the first finger down also moves and presses the mouse, as
//         SDL's copy of a finger does)
//
// FRAME counts the window's frames from 0; lines run in the order given. "#" starts a comment.
class WindowTestInput {
public:
    struct Step {
        int frame = 0;
        enum class Kind { Attach, Detach, Axis, Button, Window, Touch, Finger } kind = Kind::Attach;
        int which = 0;  // the axis, button or window event; a finger's SDL event type
        int value = 0;  // a finger's number
        int x = 0, y = 0;
    };

    WindowTestInput() = default;
    ~WindowTestInput();
    WindowTestInput(const WindowTestInput&) = delete;
    WindowTestInput& operator=(const WindowTestInput&) = delete;

    // Reads the file; false with "FILE:LINE: what is wrong" in `error`.
    bool load(const std::string& path, std::string& error);
    // Plays the steps due at this frame, before the frame reads its events.
    void play(int frame, unsigned windowId);

private:
    void attach();
    void detach();
    void setAxis(int axis, int value);
    void finger(const Step& step, unsigned windowId);

    std::vector<Step> steps_;
    size_t next_ = 0;
    _SDL_Joystick* pad_ = nullptr;
    int padInstance_ = -1;
    std::vector<int> fingersDown_;                 // in the order they went down
    std::map<int, std::pair<int, int>> fingerAt_;  // where each was last, in window pixels
    int mouseX_ = 0, mouseY_ = 0;  // where the copy of the first finger last put the mouse
};

}  // namespace window
