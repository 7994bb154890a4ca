#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/ReplayLog.h"

#include "state/SceneNames.h"

namespace window {

// What the command line asks of the window front end.
struct WindowOptions {
    std::string assets;  // scene data folder
    std::string save;    // where the store is kept; empty: kept in memory only
    std::string startScene = state::scenes::Splash;
    std::string screenshot;  // draw, write this PNG and quit
    int frames = -1;         // frames to run (screenshot: before the shot; else: then quit)
    std::string script;      // runner commands to play before the frames
    std::string size;        // "WxH"
    bool fullscreen = false;
    bool verbose = false;  // the console shows every log line, not only warnings and errors
    std::string trace;     // JSON lines of what the game did
    std::string stats;     // frame times, start-up and memory, as JSON
    std::string layout;    // with a screenshot: where each UI element was drawn, as JSON
    std::vector<std::string> adSettings;  // demo settings of the ad stand-ins ("delay=2")
    std::vector<std::string> adPacing;    // a replay's: the pacing its session met
    int shadowSize = -1;  // texels across the sun's shadow map, 0 for none; -1: by quality tier
    float renderScale =
        0;  // share of the window's pixels the 3D view is drawn at; 0: the machine's
    std::string settingsTab;  // the settings sheet open at start on this tab ("keys", ...)
    std::string testInput;    // tests only: a timeline of controller and window events
    int width = 0;            // from size, 0 = the game's resolution
    int height = 0;
    uint64_t seed = 1;                      // of every random choice
    std::optional<std::string> scriptText;  // the script itself, when `script` only names it
    std::string record;                     // write a recording of the session to this file
    // A recording to play in place of the player, and where it came from.
    std::shared_ptr<const session::ReplayLog> replay;
    std::string replayFile;
    bool headless = false;  // a replay without a window: no drawing, no sound, no pauses
    int64_t until = -1;     // a replay stops after this many frames
};

}  // namespace window
