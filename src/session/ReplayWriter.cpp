#include "session/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "session/ReplayFormat.h"

namespace session {

ReplayWriter::~ReplayWriter() {
    close();
}

bool ReplayWriter::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    error_ = 0;
    return true;
}

void ReplayWriter::start(const ReplayHeader& header) {
    if (!file_) return;
    last_ = ReplayFrame{};
    last_.width = header.width;
    last_.height = header.height;
    write(ReplayFormat::headerLine(header));
}

void ReplayWriter::frame(const ReplayFrame& frame) {
    if (!file_) return;
    write(ReplayFormat::frameLine(frame, last_));
    last_ = frame;
}

void ReplayWriter::check(const ReplayCheck& check) {
    if (file_) write(ReplayFormat::checkLine(check));
}

void ReplayWriter::traceMark(const TraceMark& mark) {
    if (file_) write(ReplayFormat::traceMarkLine(mark));
}

void ReplayWriter::write(const std::string& line) {
    // One write of the whole line and its end, then out of the process: a kill between two
    // frames never leaves half a line, and one in a write leaves one line cut short at most.
    std::string whole = line + '\n';
    if (std::fwrite(whole.data(), 1, whole.size(), file_) != whole.size() ||
        std::fflush(file_) != 0) {
        if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    }
}

int ReplayWriter::close() {
    if (!file_) return error_;
    if (std::fclose(file_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    file_ = nullptr;
    return error_;
}

}  // namespace session
