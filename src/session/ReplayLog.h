#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrefBackend.h"
#include "session/InputFrame.h"

namespace session {

// What a recorded window session starts from: enough to build the same game again.
struct ReplayHeader {
    int format = 0;
    std::string version;  // the game's version that recorded it
    uint64_t seed = 1;
    std::string startScene;
    // The runner's script the session began with (its text and the name it had), if any.
    std::optional<std::string> script;
    std::string scriptName;
    engine::PrefBackend::Entries prefs;   // the store as it was when the game started
    int32_t memoryMB = 0;                 // the device's memory (a fresh session's own)
    std::vector<std::string> adSettings;  // --ads, as given
    // The pacing of full-screen ads the session met, before --ads; empty in recordings made
    // before the window paced them, which met none.
    std::vector<std::string> adPacing;
    int width = 0, height = 0;  // the drawable size the first frame saw
    std::string settingsPage;   // --settings: the sheet open at start on it, if any
};

// One frame of the window as the game took it: its real length and what the player did.
struct ReplayFrame {
    int64_t frame = 0;  // 1 for the first frame played
    double realDelta = 0;
    PlayerCommands commands;
    PointerEvents pointer;
    WindowEvents events;
    int width = 0, height = 0;  // the drawable size the frame's clicks were taken on
};

// What had happened by the end of a frame, so that a replay can tell where it parts from
// the session: ad notices delivered and ad cards closed, each counted from the start.
struct ReplayCheck {
    int64_t frame = 0;
    uint64_t notices = 0;
    int closes = 0;
};

// The session's trace by the end of a frame: its lines so far and their hash, written now
// and then as the trace grows, so that a replay can tell whether it still plays the same.
struct TraceMark {
    int64_t frame = 0;
    int64_t lines = 0;
    uint64_t hash = 0;
};

// A whole recording as read back.
struct ReplayLog {
    ReplayHeader header;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheck> checks;    // in frame order
    std::vector<TraceMark> traceMarks;  // in frame order
    // The file ended inside a line (the game was stopped while writing it): that line is
    // left out; this is its number.
    int cutLine = 0;
};

}  // namespace session
