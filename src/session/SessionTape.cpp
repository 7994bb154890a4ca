/*
 * Notes what a session had come to after each frame of a recording, and holds a replay against
 * those notes. The ad counts and the trace digest come in through afterFrame and go to the writer
 * when they changed enough, or are compared with the log's notes. Two cursors walk the log's
 * checks and marks in frame order and never step back, so afterFrame needs frames that rise. The
 * first disagreement sets the drifted flag, and later ones are not reported.
 */
#include "session/SessionTape.h"

namespace session {

SessionTape::SessionTape(std::shared_ptr<const ReplayLog> replay, std::string name)
    : replay_(std::move(replay)), name_(std::move(name)) {}

bool SessionTape::openRecording(const std::string& path, std::string& error) {
    return writer_.open(path, error);
}

int SessionTape::closeRecording() {
    // Marks are spaced out while the session runs, so the lines traced since the last one would go
    // unmarked without this closing mark.
    if (recording() && lastTrace_.lines != lastMark_.lines) writer_.traceMark(lastTrace_);
    return writer_.close();
}

void SessionTape::afterFrame(const ReplayCheck& now, const TraceMark& trace, std::ostream& err) {
    checkAds(now, err);
    if (recording()) markTrace(trace);
    if (replaying()) checkTrace(trace, err);
    lastTrace_ = trace;
}

void SessionTape::checkAds(const ReplayCheck& now, std::ostream& err) {
    auto differs = [&] {
        return now.notices != lastCheck_.notices || now.closes != lastCheck_.closes;
    };
    if (recording()) {
        if (differs()) writer_.check(now);
        lastCheck_ = now;
    }
    if (!replaying()) return;
    const auto& checks = replay_->checks;
    // Checks are written on change alone, so the latest one at or before this frame still holds:
    // with checks at frames 10 and 40, frame 25 is held against that of frame 10.
    while (checksPassed_ < checks.size() && checks[checksPassed_].frame <= now.frame)
        lastCheck_ = checks[checksPassed_++];
    if (drifted_ || !differs()) return;
    sayDrifted(now.frame,
               "by then the session had " + std::to_string(lastCheck_.notices) +
                   " ad notices delivered and " + std::to_string(lastCheck_.closes) +
                   " ad cards closed, the replay " + std::to_string(now.notices) + " and " +
                   std::to_string(now.closes),
               err);
}

void SessionTape::markTrace(const TraceMark& trace) {
    // After a mark at frame 30 the next can come at frame 60 at the earliest, and waits longer if
    // no line was added.
    if (trace.lines == lastMark_.lines || trace.frame - lastMark_.frame < kFramesBetweenTraceMarks)
        return;
    writer_.traceMark(trace);
    lastMark_ = trace;
}

void SessionTape::checkTrace(const TraceMark& trace, std::ostream& err) {
    const auto& marks = replay_->traceMarks;
    while (marksPassed_ < marks.size() && marks[marksPassed_].frame <= trace.frame) {
        const TraceMark& mark = marks[marksPassed_++];
        // A digest can be compared at the mark's exact frame alone; marks of skipped frames, or
        // after drift, are passed over so the cursor keeps up.
        if (mark.frame != trace.frame || drifted_) continue;
        if (mark.lines == trace.lines && mark.hash == trace.hash) {
            lastMark_ = mark;
            continue;
        }
        // The parting lies after the last mark that agreed: agreement at frame 30 and a mismatch
        // at 60 reads "between frames 30 and 60". Frame 0 is taken as no agreement so far.
        const std::string when = lastMark_.frame == 0
                                     ? "within the first " + std::to_string(trace.frame) + " frames"
                                     : "between frames " + std::to_string(lastMark_.frame) +
                                           " and " + std::to_string(trace.frame);
        sayDrifted(trace.frame,
                   "its trace parts from the session's " + when + ": the session had traced " +
                       std::to_string(mark.lines) + " lines by then, the replay " +
                       std::to_string(trace.lines) +
                       (mark.lines == trace.lines ? ", not the same" : ""),
                   err);
    }
}

void SessionTape::sayDrifted(int64_t frame, const std::string& how, std::ostream& err) {
    drifted_ = true;
    err << "longshot: " << name_ << ": frame " << frame
        << ": the replay no longer follows the recording (" << how << ")\n";
}

}  // namespace session
