#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace window {

// Where the window front end meets what it runs on: a desktop's window, or a page in a
// browser. Everything that differs between the two is answered here, and only here.
class WindowPlatform {
public:
    // Plays frame() once a shown frame until it returns false, then finish(), whose status
    // this returns. The desktop loops here; in the browser the page's own frame callback
    // calls frame() (at the display's pace) and this never returns: nothing after it runs.
    static int runFrames(const std::function<bool()>& frame, const std::function<int()>& finish);

    // Whether the frames come at the display's own pace, so that the loop must not sleep.
    static bool pacedByDisplay();

    // The processors the game may run on.
    static int processors();

    // The sounds made beside the game yield to it.
    static void lowerThisThreadsPriority();

    // Memory freed inside the process (what start-up and loading used for a while) goes back
    // to the system, where the allocator would keep it for later.
    static void giveBackFreedMemory();

    // A page in a browser: its canvas is sized by the page, and it draws the light tier
    // unless the player asks for more.
    static bool inPage();

    // A screen worked by fingers first (a phone's or a tablet's page): the touch controls
    // show from the start. A desktop's window waits for a first touch.
    static bool touchScreen();

    // After every frame: what the frame committed to the save folder is sent on to the
    // browser's own storage (a desktop's disk has it already).
    static void afterFrame(const std::filesystem::path& saveFolder);

    // What the page's script reads of the game (scene, preferences, the last frame's layout),
    // as JSON made when asked.
    static void answerPageQueries(std::function<std::string()> state);
};

}  // namespace window
