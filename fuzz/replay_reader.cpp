// Any bytes as a recording: the reader takes it, frame numbers one after another, every
// number in range and the window's size within its limits, or refuses it with a
// ReplayError; it never crashes or hangs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/ReplayFormat.h"
#include "session/ReplayReader.h"
#include "session/WindowLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        session::ReplayLog log = session::ReplayReader::parse(text);
        // The window opens at the header's size: never one --size would refuse.
        const auto& header = log.header;
        if ((header.width != 0 || header.height != 0) &&
            !session::WindowLimits::fits(header.width, header.height))
            __builtin_trap();
        int64_t expected = 1;
        for (const auto& frame : log.frames) {
            if (frame.frame != expected++ || !std::isfinite(frame.realDelta) ||
                frame.realDelta < 0 || !std::isfinite(frame.commands.lookX) || frame.width < 0 ||
                frame.height < 0)
                __builtin_trap();
        }
    } catch (const session::ReplayError& e) {
        if (e.line() < 0) __builtin_trap();
    }
    return 0;
}
