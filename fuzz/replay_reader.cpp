// Any bytes as a recording: the reader takes it, frame numbers one after another and every
// number in range, or refuses it with a ReplayError; it never crashes or hangs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "session/ReplayFormat.h"
#include "session/ReplayReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        app::ReplayLog log = app::ReplayReader::parse(text);
        int64_t expected = 1;
        for (const auto& frame : log.frames) {
            if (frame.frame != expected++ || !std::isfinite(frame.realDelta) ||
                frame.realDelta < 0 || !std::isfinite(frame.commands.lookX) ||
                frame.width < 0 || frame.height < 0)
                __builtin_trap();
        }
    } catch (const app::ReplayError& e) {
        if (e.line() < 0) __builtin_trap();
    }
    return 0;
}
