/*
 * Turns the text of a recording into a ReplayLog in one pass over its lines. The first line is the
 * header; each later one is told apart by its keys as a trace mark, a check or a frame. The last
 * frame read is kept along the way: it supplies what the next frame line leaves out, and fixes
 * which frame number may follow.
 */
#include "session/ReplayReader.h"

#include <nlohmann/json.hpp>

#include "engine/TextFile.h"
#include "session/ReplayFormat.h"

namespace session {

ReplayLog ReplayReader::read(const std::string& path) {
    std::string why;
    auto text = engine::TextFile::read(path, kLargestRecording, why);
    if (!text) throw ReplayError("cannot read the recording: " + why);
    return parse(*text);
}

ReplayLog ReplayReader::parse(const std::string& text) {
    ReplayLog log;
    // Starts as frame 0, so the first frame line must be number 1.
    ReplayFrame before;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        ++number;
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // Only a line that ends was written whole.
            if (number == 1) throw ReplayError("the header line is cut short", number);
            // After a header and three whole frame lines, a cut tail gives cutLine 5.
            log.cutLine = number;
            break;
        }
        std::string body = text.substr(start, end - start);
        start = end + 1;
        // With exceptions turned off, bad JSON comes back as a discarded value. An empty line
        // counts as bad JSON too.
        nlohmann::json line = nlohmann::json::parse(body, nullptr, false);
        if (line.is_discarded()) throw ReplayError("not a line of JSON", number);
        try {
            if (number == 1) {
                log.header = ReplayFormat::parseHeader(line);
                // Frame 1 leaves its size out when it equals the header's.
                before.width = log.header.width;
                before.height = log.header.height;
                continue;
            }
            if (ReplayFormat::isTraceMark(line)) {
                TraceMark mark = ReplayFormat::parseTraceMark(line);
                // Marks and checks must directly follow the frame they speak of, before the next
                // one.
                if (mark.frame != before.frame)
                    throw ReplayError("a mark of the trace at frame " + std::to_string(mark.frame) +
                                      " after frame " + std::to_string(before.frame));
                log.traceMarks.push_back(mark);
                continue;
            }
            if (ReplayFormat::isCheck(line)) {
                ReplayCheck check = ReplayFormat::parseCheck(line);
                if (check.frame != before.frame)
                    throw ReplayError("a check of frame " + std::to_string(check.frame) +
                                      " after frame " + std::to_string(before.frame));
                log.checks.push_back(check);
                continue;
            }
            ReplayFrame frame = ReplayFormat::parseFrame(line, before);
            if (frame.frame != before.frame + 1)
                throw ReplayError("frame " + std::to_string(frame.frame) + " where frame " +
                                  std::to_string(before.frame + 1) + " was due");
            log.frames.push_back(frame);
            before = frame;
        } catch (const ReplayError& fault) {
            // Adds the line number that ReplayFormat's errors lack.
            throw ReplayError(fault.what(), number);
        }
    }
    if (number == 0) throw ReplayError("the file is empty: it has no header line");
    return log;
}

}  // namespace session
