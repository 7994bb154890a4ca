#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "session/ReplayReader.h"
#include "session/SessionTape.h"

namespace {

using session::ReplayCheck;
using session::ReplayHeader;
using session::ReplayLog;
using session::SessionTape;
using session::TraceMark;

// A session of `frames` frames whose trace grows by a line each frame; the hash stands in
// for the lines' own.
TraceMark traceAt(int64_t frame) {
    return {frame, frame, static_cast<uint64_t>(frame) * 7919};
}

class SessionTapeTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = (std::filesystem::temp_directory_path() / "longshot-tape-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::shared_ptr<const ReplayLog> recorded(int64_t frames) {
        const std::string path = folder_ + "/session.replay";
        SessionTape tape;
        std::string error;
        EXPECT_TRUE(tape.openRecording(path, error)) << error;
        ReplayHeader header;
        header.startScene = "splash";
        tape.startRecording(header);
        std::ostringstream quiet;
        for (int64_t f = 1; f <= frames; ++f) {
            session::ReplayFrame frame;
            frame.frame = f;
            tape.record(frame);
            tape.afterFrame(ReplayCheck{f, 0, 0}, traceAt(f), quiet);
        }
        EXPECT_EQ(tape.closeRecording(), 0);
        return std::make_shared<const ReplayLog>(session::ReplayReader::read(path));
    }

    // Plays the recording with the replay's trace parting from it at `partsAt` (0: never);
    // what it said.
    std::string replayed(const std::shared_ptr<const ReplayLog>& log, int64_t partsAt,
                         bool& drifted) {
        SessionTape tape(log, "session.replay");
        std::ostringstream said;
        for (int64_t f = 1; !tape.playedOut(); ++f) {
            tape.nextFrame();
            TraceMark trace = traceAt(f);
            if (partsAt && f >= partsAt) trace.hash ^= 1;
            tape.afterFrame(ReplayCheck{f, 0, 0}, trace, said);
        }
        drifted = tape.drifted();
        return said.str();
    }

    std::string folder_;
};

// Any line of the trace that differs, not only an ad notice, is a replay that no longer
// follows its recording: it is told once, at the first mark after the parting, and one in
// the last frames is caught by the mark the recording ends with.
TEST_F(SessionTapeTest, AReplayWhoseTraceDiffersSaysFromWhereAndDrifts) {
    auto log = recorded(100);
    const int64_t every = SessionTape::kFramesBetweenTraceMarks;
    ASSERT_EQ(log->traceMarks.size(), 4u);  // 30, 60, 90 and the end
    EXPECT_EQ(log->traceMarks[0].frame, every);
    EXPECT_EQ(log->traceMarks.back().frame, 100);
    EXPECT_EQ(log->traceMarks.back().hash, traceAt(100).hash);

    struct Case {
        int64_t partsAt;
        std::string says;  // empty: no drift
    } cases[] = {
        {0, ""},
        {45,
         "session.replay: frame 60: the replay no longer follows the recording (its trace "
         "parts from the session's between frames 30 and 60"},
        {1,
         "frame 30: the replay no longer follows the recording (its trace parts from the "
         "session's within the first 30 frames"},
        {95, "frame 100: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partsAt);
        bool drifted = false;
        std::string said = replayed(log, c.partsAt, drifted);
        EXPECT_EQ(drifted, !c.says.empty());
        if (c.says.empty()) {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "told more than once: " << said;
    }
}

// A session whose trace stands still writes no marks: an idle minute costs nothing.
TEST_F(SessionTapeTest, AStillTraceIsNotMarkedAgain) {
    const std::string path = folder_ + "/still.replay";
    SessionTape tape;
    std::string error;
    ASSERT_TRUE(tape.openRecording(path, error)) << error;
    tape.startRecording(ReplayHeader{});
    std::ostringstream quiet;
    for (int64_t f = 1; f <= 200; ++f) {
        session::ReplayFrame frame;
        frame.frame = f;
        tape.record(frame);
        tape.afterFrame(ReplayCheck{f, 0, 0}, TraceMark{f, 3, 99}, quiet);
    }
    ASSERT_EQ(tape.closeRecording(), 0);
    auto log = session::ReplayReader::read(path);
    ASSERT_EQ(log.traceMarks.size(), 1u);
    EXPECT_EQ(log.traceMarks[0].frame, SessionTape::kFramesBetweenTraceMarks);
}

}  // namespace
