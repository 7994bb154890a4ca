#pragma once

#include <cstdio>
#include <string>

#include "session/ReplayLog.h"

namespace session {

// Writes a recording as the session goes: every line goes to the file whole, at once, so a
// game that crashes or is killed leaves every frame before the one in progress.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // False with `error` set when the file cannot be made.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // The header line, once the session's start is known.
    void start(const ReplayHeader& header);
    void frame(const ReplayFrame& frame);
    void check(const ReplayCheck& check);
    void traceMark(const TraceMark& mark);
    // Closes the file; why the first write failed (an errno value), or 0.
    int close();

private:
    void write(const std::string& line);

    std::FILE* file_ = nullptr;
    ReplayFrame last_;
    int error_ = 0;
};

}  // namespace session
