// Any bytes as a runner script: the parser takes it or refuses it with a ScriptError that
// names a line of the script, and never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/ScriptError.h"
#include "runner/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size);
    try {
        auto commands = runner::ScriptParser::parse(script);
        for (const auto& command : commands)
            if (command.line < 1 || !runner::ScriptParser::info(command.name)) __builtin_trap();
    } catch (const runner::ScriptError& e) {
        if (e.line() < 1) __builtin_trap();  // every refusal names its line
    }
    return 0;
}
