#pragma once

#include <string>

#include "session/ReplayLog.h"

namespace session {

// Reads a recording back, checking every line. A file cut off inside its last line (the
// game was stopped while writing it) plays up to the last whole line; any other fault
// throws ReplayError naming the line.
class ReplayReader {
public:
    // A recording of an hour at 60 frames a second is a few megabytes.
    static constexpr size_t kLargestRecording = 256 * 1024 * 1024;

    static ReplayLog read(const std::string& path);
    static ReplayLog parse(const std::string& text);
};

}  // namespace session
