#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "session/ReplayLog.h"

namespace session {

// A recording that cannot be played: a line that is not what it should be, or one from
// another version of the game. `line` is 0 when the fault is the file's as a whole.
class ReplayError : public std::runtime_error {
public:
    explicit ReplayError(const std::string& reason, int line = 0)
        : std::runtime_error(reason), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// The lines of a recording, JSON each: a header, then one line per frame, written before
// the frame runs, and now and then a check of what the frame led to (ad notices and closes)
// and a mark of the trace so far. A frame line holds
// only what differs from nothing (and the pointer and size only when they moved), so a
// frame of an idle player is a few bytes.
class ReplayFormat {
public:
    static constexpr int kFormat = 1;
    static constexpr const char* kMark = "longshot replay";
    // The version of the game that writes and plays recordings.
    static std::string gameVersion();

    static std::string headerLine(const ReplayHeader& header);
    static std::string frameLine(const ReplayFrame& frame, const ReplayFrame& before);
    static std::string checkLine(const ReplayCheck& check);
    static std::string traceMarkLine(const TraceMark& mark);

    // Each throws ReplayError (without a line number) on a value it cannot take.
    static ReplayHeader parseHeader(const nlohmann::json& line);
    static ReplayFrame parseFrame(const nlohmann::json& line, const ReplayFrame& before);
    static ReplayCheck parseCheck(const nlohmann::json& line);
    static TraceMark parseTraceMark(const nlohmann::json& line);
    static bool isCheck(const nlohmann::json& line) { return line.contains("after"); }
    static bool isTraceMark(const nlohmann::json& line) { return line.contains("traced"); }
};

}  // namespace session
