#include "runner/AdCommands.h"

#include "platform/KestrelTypes.h"
#include "platform/StandIns.h"
#include "runner/ScriptError.h"

namespace runner {

namespace {

// Turns a null current instance into a script error, so handlers can use the reference without a
// check.
platform::StandIns& standIns() {
    auto* world = platform::StandIns::current();
    if (!world) throw ScriptError("the ad and analytics stand-ins are not installed in this app");
    return *world;
}

}  // namespace

void registerAdCommands(CommandTable& table) {
    using C = const Command&;
    table.add("ads delay", [](RunContext&, C c) {
        if (!standIns().settings().setDelaySeconds(c.number("seconds")))
            throw ScriptError("ads delay: SECONDS must be a number, 0 or more");
    });
    // The format is parsed first, so an unknown one throws before a setting changes.
    table.add("ads fill", [](RunContext&, C c) {
        auto format = platform::StandInSettings::parseFormat(c.word("format"));
        if (!format) throw ScriptError("ads fill: unknown format \"" + c.word("format") + "\"");
        standIns().settings().setFill(*format, c.flag("yes"));
    });
    // The user's part. With nothing of that kind on screen there is nobody to act, and
    // nothing happens.
    table.add("ads close", [](RunContext&, C) { standIns().screen().close(); });
    table.add("ads reward", [](RunContext&, C) { standIns().screen().reward(); });
    table.add("ads show-fail", [](RunContext&, C) { standIns().screen().failShow(); });
    table.add("video", [](RunContext&, C c) {
        using State = platform::KestrelCompletionState;
        // A failed show takes its own call; the other outcomes end the video with a state, and a
        // word not tested for here counts as Unknown.
        const std::string& outcome = c.word("outcome");
        auto& screen = standIns().screen();
        if (outcome == "show-fail")
            screen.failVideo();
        else
            screen.endVideo(outcome == "complete" ? State::Completed
                            : outcome == "skip"   ? State::Skipped
                                                  : State::Unknown);
    });
}

}  // namespace runner
