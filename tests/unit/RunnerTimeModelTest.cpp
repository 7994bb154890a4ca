/*
 * Pins down how script time maps to frames. A frame is 1/60 s of real time and the first has
 * length zero, so frame n stands at (n - 1) / 60 s; game time grows by the same step times the
 * time scale. The scripts advance with frames or wait and read what RunnerProbe noted, and later
 * tests compare the stamps and bytes of the trace.
 */
#include <gtest/gtest.h>

#include <thread>

#include "RunnerTestSupport.h"

namespace runner_test {
namespace {

// Frame 120 stands at 119/60 = 1.983333 s, short of the delay of 2; frame 121 reaches 120/60 = 2
// s, where the call is due.
TEST(RunnerTimeModel, FirstFrameHasLengthZeroAndATwoSecondCallIsDueOnFrame121) {
    expectPasses(runScript(R"(
start Probe
expect field RunnerProbe.startFrame -1   # load steps ran, no frame yet
frames 1
expect field RunnerProbe.startFrame 1
expect field RunnerProbe.firstDelta 0    # the scene's clock starts when it is in place
expect field RunnerProbe.gameTime 0
frames 119
expect field RunnerProbe.rangFrame -1
expect field RunnerProbe.gameTime 1.983333
frames 1
expect field RunnerProbe.rangFrame 121
expect field RunnerProbe.gameTime 2
)"));
}

// Part of a frame counts as a whole one, but a product that misses a whole number only through
// binary rounding must not gain a frame.
TEST(RunnerTimeModel, WaitRunsWholeFramesOfRealTime) {
    expectPasses(runScript(R"(
start Probe
frames 1
wait 3                  # exactly 180 frames, not 181
expect field RunnerProbe.updates 181
wait 0.1                # 6 frames, although 0.1 x 60 is not exactly 6 in binary
expect field RunnerProbe.updates 187
wait 0.01               # 0.6 frames: one
expect field RunnerProbe.updates 188
timescale 0.5
wait 1                  # real time: 60 frames whatever the scale
expect field RunnerProbe.updates 248
)"));
}

// Game time stands still for 300 frames, so the call still owes its full 2 s afterwards and rings
// at frame 1 + 300 + 120 = 421.
TEST(RunnerTimeModel, NothingProgressesAtTimeScaleZero) {
    expectPasses(runScript(R"(
start Probe
frames 1
timescale 0
frames 300
expect field RunnerProbe.rangFrame -1
expect field RunnerProbe.gameTime 0
expect field RunnerProbe.updates 301    # per-frame steps run at any scale
timescale 1
frames 119
expect field RunnerProbe.rangFrame -1
frames 1
expect field RunnerProbe.rangFrame 421
)"));
}

// Frame 3 brings game time to 3.333 s: ticks at 2, 2.5 and 3 make six, and the call due at 2 s
// rings as well.
TEST(RunnerTimeModel, ARepeatingCallThatFellBehindRunsOncePerPeriodOwed) {
    expectPasses(runScript(R"(
start Probe
set field RunnerProbe.period 0.5   # before the first frame, so Start arms it
frames 1
timescale 100
frames 1                           # 100/60 s of game time: owes the runs at 0.5, 1 and 1.5
expect field RunnerProbe.ticks 3
expect field RunnerProbe.tickFrames "2 2 2"
expect field RunnerProbe.rangFrame -1
frames 1
expect field RunnerProbe.ticks 6
expect field RunnerProbe.rangFrame 3
)"));
}

TEST(RunnerTimeModel, TraceStampsFrameAndRealTime) {
    auto r = runScript(R"(
pref early 1
start Probe
frames 2
call RunnerProbe.Write 5
timescale 0.5
frames 3
call RunnerProbe.Write 6
)");
    expectPasses(r);
    // Comparing the whole trace also rules out extra events. Times are real time: frame 5 is at
    // 4/60 s although the scale was halved after frame 2.
    EXPECT_EQ(r.trace,
              "{\"frame\":0,\"time\":0,\"kind\":\"pref\",\"key\":\"early\",\"value\":1}\n"
              "{\"frame\":0,\"time\":0,\"kind\":\"scene\",\"name\":\"splash\"}\n"
              "{\"frame\":0,\"time\":0,\"kind\":\"scene\",\"name\":\"Probe\"}\n"
              "{\"frame\":2,\"time\":0.016667,\"kind\":\"pref\",\"key\":\"probe\",\"value\":5}\n"
              "{\"frame\":2,\"time\":0.016667,\"kind\":\"timescale\",\"value\":0.5}\n"
              "{\"frame\":5,\"time\":0.066667,\"kind\":\"pref\",\"key\":\"probe\",\"value\":6}\n");
}

// An ad notice writes its log line on the stand-in's own thread while the main thread waits,
// before a frame or inside a command: the line carries the frame and time that have passed
// then, however long ago the main thread last wrote an event of its own.
TEST(RunnerTimeModel, EventsFromAnotherThreadCarryTheMomentTheyHappen) {
    auto fromAnotherThread = [](const std::string& text) {
        std::thread([text] { engine::Engine::get().log().info(text); }).join();
    };
    auto wire = [&](runner::CommandTable& table) {
        table.add("ads reward", [&](runner::RunContext& run, const runner::Command&) {
            fromAnotherThread("during the command");
            // Frame 5, at 0.066667 s, is still below 0.07, so the line is written ahead of frame 6
            // at 0.083333 s; told keeps it to a single line.
            run.app().addFrameHook([&, told = false](double realTime) mutable {
                if (told || realTime < 0.07) return;
                told = true;
                fromAnotherThread("before a frame");
            });
        });
    };
    auto r = runScript(R"(
start Probe
frames 2
call RunnerProbe.Write 1
frames 2
ads reward
frames 4
)",
                       "runner-probe", 1, {}, wire);
    expectPasses(r);
    // The main thread last wrote an event in frame 2, so a stamp left over from it would not
    // match.
    EXPECT_NE(r.trace.find("{\"frame\":4,\"time\":0.05,\"kind\":\"log\",\"level\":\"info\","
                           "\"text\":\"during the command\"}"),
              std::string::npos)
        << r.trace;
    EXPECT_NE(r.trace.find("{\"frame\":6,\"time\":0.083333,\"kind\":\"log\",\"level\":\"info\","
                           "\"text\":\"before a frame\"}"),
              std::string::npos)
        << r.trace;
}

// The event bears frame 4 but still the time of frame 3, 2/60 s. The count is 2 because start
// itself passes through splash first.
TEST(RunnerTimeModel, ASceneSwitchLandsInTheFrameThatCarriesItOut) {
    auto r = runScript(R"(
start Probe
frames 3
call RunnerProbe.GoTo splash
expect scene Probe           # carried out at the start of the next frame
frames 1
expect scene splash
expect count scene splash 2
)");
    expectPasses(r);
    EXPECT_NE(
        r.trace.find("{\"frame\":4,\"time\":0.033333,\"kind\":\"scene\",\"name\":\"splash\"}"),
        std::string::npos)
        << r.trace;
}

TEST(RunnerDeterminism, SameSeedSameTraceBytes) {
    const std::string script = R"(
start Probe
call RunnerProbe.Roll
frames 30
call RunnerProbe.Roll
set field RunnerProbe.period 0.1
timescale 3
wait 1.5
call RunnerProbe.Roll
)";
    auto first = runScript(script, "runner-probe", 7);
    auto second = runScript(script, "runner-probe", 7);
    auto other = runScript(script, "runner-probe", 8);
    expectPasses(first);
    // Two empty traces would be equal and prove nothing.
    EXPECT_FALSE(first.trace.empty());
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_NE(first.trace, other.trace);  // the seed reaches the game's chance
}

}  // namespace
}  // namespace runner_test
