#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "session/ReplayLog.h"
#include "session/ReplayWriter.h"

namespace session {

// A window session's recording as it is made, or the recording a replay plays back: each
// frame's input goes on it or comes off it, and after each frame what had happened by then
// (ad notices delivered, ad cards closed, the trace so far) is noted where it changes, or
// held against what the recording noted.
class SessionTape {
public:
    // With a recording, the session plays it; `name` is what messages call it.
    explicit SessionTape(std::shared_ptr<const ReplayLog> replay = nullptr, std::string name = "");

    bool replaying() const { return replay_ != nullptr; }
    bool recording() const { return writer_.isOpen(); }
    const ReplayHeader& replayHeader() const { return replay_->header; }

    bool openRecording(const std::string& path, std::string& error);
    void startRecording(const ReplayHeader& header) { writer_.start(header); }
    void record(const ReplayFrame& frame) { writer_.frame(frame); }
    // Ends the recording, with the trace as the last frame left it: why it could not be
    // written whole (an errno value), or 0.
    int closeRecording();

    // Whether the replay has played every frame it holds.
    bool playedOut() const { return !replay_ || played_ >= replay_->frames.size(); }
    const ReplayFrame& nextFrame() { return replay_->frames[played_++]; }

    // After each frame. A replay that no longer agrees with its recording says so on `err`,
    // once, naming the frame.
    void afterFrame(const ReplayCheck& now, const TraceMark& trace, std::ostream& err);
    bool drifted() const { return drifted_; }

    // While the trace grows, a recording marks it every this many frames, and at its end.
    static constexpr int64_t kFramesBetweenTraceMarks = 30;

private:
    void checkAds(const ReplayCheck& now, std::ostream& err);
    void markTrace(const TraceMark& trace);
    void checkTrace(const TraceMark& trace, std::ostream& err);
    void sayDrifted(int64_t frame, const std::string& how, std::ostream& err);

    std::shared_ptr<const ReplayLog> replay_;
    std::string name_;
    ReplayWriter writer_;
    size_t played_ = 0;
    size_t checksPassed_ = 0;
    ReplayCheck lastCheck_;  // noted, or what the recording had noted by now
    size_t marksPassed_ = 0;
    TraceMark lastMark_;   // written, or the last the replay agreed with
    TraceMark lastTrace_;  // after the last frame
    bool drifted_ = false;
};

}  // namespace session
