/*
 * Runs short scripts against a probe scene and checks how script lines read, write and call into a
 * running app. runScript takes the text and gives back an exit status, the printed text, the error
 * text and the trace; expect lines check inside the run, and the C++ expectations look at what
 * came back. Later tests cover faults, quitting, saved values and commands wired in by the caller.
 * The statuses seen are 0 for a pass, 1 for a failed expectation and 2 for a step that cannot run.
 */
#include <gtest/gtest.h>

#include "RunnerTestSupport.h"
#include "runner/ScriptError.h"

namespace runner_test {
namespace {

// The same label is reached by child name (Panel/Label), by child index (panel/0), through an
// array entry and by class and number (Text#0), and each spelling must lead to the text "ready".
TEST(RunnerQueries, FieldsOfEveryKindThroughEveryFormOfRef) {
    expectPasses(runScript(R"(
device memory 512
device debug on
start Probe
expect field RunnerProbe.instances 0       # a static field, before Start ran
frames 1
expect field RunnerProbe.instances 1
expect field RunnerProbe.mode top-left     # an enumeration by its name
expect field RunnerProbe.ratio 0.25
expect field RunnerProbe.ratio 0.25009     # within the tolerance
expect field RunnerProbe.flag false
expect field RunnerProbe.delay 2
expect field RunnerProbe.panel Panel       # references as paths
expect field RunnerProbe.label Panel/Label
expect field RunnerProbe.missing null
expect field RunnerProbe.items[1] Panel/Label
expect field RunnerProbe.itemTwo Panel/Label   # an array entry by its own name
expect field RunnerProbe.items[2] null
expect text RunnerProbe.label ready
expect text RunnerProbe.panel/Label ready
expect text RunnerProbe.panel/0 ready
expect text RunnerProbe.items[0]/Label ready
expect text RunnerProbe.itemOne/0 ready
expect text RunnerProbe#0:RunnerProbe.label ready
expect text Text#0 ready
expect field RunnerProbe.label:Text.text ready
expect field RunnerProbe#0:RunnerProbe.count 0
expect field Device.memory 512
expect field Device.debugBuild true
expect field Device.reachability local
device net none
expect field Device.reachability none
expect field Graphics.textureLimit 0
expect field Graphics.fullScreen false
)"));
}

// Values given as text must arrive in the field's own type. The ratio is a float, yet 0.1 prints
// as 0.1, without the extra digits of a float widened to double. The two calls take count from 0
// to 4 and then to 3.
TEST(RunnerQueries, WritesGoThroughTheReflectionTable) {
    auto r = runScript(R"(
start Probe
set field RunnerProbe.mode busy
expect field RunnerProbe.mode busy
set field RunnerProbe.ratio 0.1
print field RunnerProbe.ratio
set field RunnerProbe.said "two words"
print field RunnerProbe.said
set field RunnerProbe.panel null
expect field RunnerProbe.panel null
set field RunnerProbe.panel Text#0
expect field RunnerProbe.panel Panel/Label
set field RunnerProbe.itemThree RunnerProbe.label
expect field RunnerProbe.items[2] Panel/Label
set field RunnerProbe.instances 41         # a static one
expect field RunnerProbe.instances 41
set field Text#0:Text.colour #00ff00
expect colour Text#0 #00FF00
set field Text#0:Text.alignment left
expect field Text.alignment left
set field Graphics.width 800
expect field Graphics.width 800
call RunnerProbe.Add 4
call RunnerProbe.Add -1
expect field RunnerProbe.count 3
call RunnerProbe.Say "a \"quoted\" word"
print field RunnerProbe.said
print position Text#0
print yaw Text#0
print rotation Text#0
)");
    expectPasses(r);
    // Only the print lines write to the output, so six of them give six lines. A rotation lists w
    // first: 1 0 0 0 is no turn at all.
    EXPECT_EQ(r.out,
              "0.1\n"
              "two words\n"
              "a \"quoted\" word\n"
              "0 0 0\n"
              "0\n"
              "1 0 0 0\n");
}

// Turned faces back along the vertical axis, a hair short of -180 degrees: its yaw is 180,
// never -180, and its rotation prints as the unit quaternion with w of 0 or more, in
// decimals however small a part is.
TEST(RunnerQueries, YawLiesAboveMinus180UpTo180) {
    auto r = runScript(R"(
start Probe
print yaw Text#1
expect yaw Text#1 180
expect yaw Text#1 -180                   # the same heading
print rotation Text#1
expect rotation Text#1 0 0 -1 0
)");
    expectPasses(r);
    // The first number is w, small enough for the expect line to accept 0 in its place, but still
    // printed in full instead of as 1e-08.
    EXPECT_EQ(r.out, "180\n0.00000001 0 -1 0\n");
}

// A fault in a called method is a logged error, not a failed run: the next line still executes and
// the exit status stays 0. Of the two links only the first makes a link event; the second leaves a
// log line.
TEST(RunnerQueries, AFaultyStepIsReportedAndTheRunGoesOn) {
    auto r = runScript(R"(
start Probe
call RunnerProbe.Fault
expect field RunnerProbe.count 0                 # the step stopped at the fault
expect count error * 1
expect count-prefix error "RunnerProbe.Fault: missing reference missing" 1
expect count-prefix log "RunnerProbe.Fault: " 1
call RunnerProbe.OpenLink https://example.com/page?a=1
call RunnerProbe.OpenLink "not a link"
expect count link https://example.com/page?a=1 1
expect count link * 1
expect count-prefix log "Refused to open" 1
frames 1
)");
    expectPasses(r);
    EXPECT_NE(r.trace.find("\"kind\":\"link\",\"url\":\"https://example.com/page?a=1\""),
              std::string::npos);
}

TEST(RunnerQueries, QuitEndsTheAppAfterTheFrameInProgress) {
    auto save =
        std::filesystem::temp_directory_path() / ("runner-quit-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id could already hold the 7 and satisfy
    // the last check without a write.
    std::filesystem::remove_all(save);
    auto r = runScript(R"(
start Probe
set field RunnerProbe.quitAtFrame 3
call RunnerProbe.Write 7
frames 10
expect field RunnerProbe.updates 3     # no frame after the one that asked
expect count quit * 1
expect scene Probe
print pref probe
frames 1
)",
                       "runner-probe", 1, save);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "test.lss:10: frames: the app has quit\n");
    EXPECT_EQ(r.out, "7\n");
    // The store was made durable: a later run sees the write.
    auto again = runScript("expect pref probe 7\n", "runner-probe", 1, save);
    expectPasses(again);
    std::filesystem::remove_all(save);
}

TEST(RunnerCommandTable, AWiredHandlerGetsItsArgumentsAndSetsTheTarget) {
    // The handlers fill this through a reference, so it must outlive the runs that use wire.
    std::vector<std::string> seen;
    auto wire = [&seen](runner::CommandTable& table) {
        table.add("kill", [&seen](runner::RunContext& run, const runner::Command& c) {
            seen.push_back(
                c.word("zone") + " " + std::to_string(static_cast<int>(c.number("range"))) +
                (c.flag("explosion") ? " explosion" : "") + (c.flag("npc") ? " npc" : ""));
            // Makes the parent of the first Text the target, so that later lines can name its
            // children as @target/Head or @target/0.
            run.setTarget(run.resolve("Text#0")->parent()->shared_from_this());
        });
        table.add("hit", [](runner::RunContext&, const runner::Command&) {
            // The two texts become "expected a living enemy, got none", with exit status 1.
            throw runner::ExpectationFailed("a living enemy", "none");
        });
        // A command name may have two words. This one runs before start, when started() is still
        // false.
        table.add("ads fill", [&seen](runner::RunContext& run, const runner::Command& c) {
            seen.push_back(c.word("format") + (c.flag("yes") ? " yes" : " no") +
                           (run.app().started() ? " running" : " before start"));
        });
    };
    auto r = runScript(R"(
ads fill rewarded no
start Probe
kill
expect text @target/Head ouch
)",
                       "runner-probe", 1, {}, wire);
    // The kill handler has no scene check of its own, so this refusal comes from the runner.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "test.lss:4: kill needs the scene \"GamePlay\" (the active scene is \"Probe\")\n");

    seen.clear();
    r = runScript(R"(
ads fill rewarded no
start GamePlay
print shown @target
)",
                  "runner-probe", 1, {}, wire);
    EXPECT_EQ(r.err, "test.lss:4: @target: no kill or hit has struck an enemy yet\n");

    // Each run notes its own "ads fill", so the list is emptied to leave only the last run's
    // entries for the final comparison.
    seen.clear();
    r = runScript(R"(
ads fill rewarded no
start GamePlay
kill range 25 head npc
expect text @target/Head ouch
expect field @target/0:Text.text ouch
hide @target
expect visible @target/Head false
hit 30
)",
                  "runner-probe", 1, {}, wire);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "test.lss:9: expected a living enemy, got none\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"rewarded no before start", "head 25 npc"}));
}

}  // namespace
}  // namespace runner_test
