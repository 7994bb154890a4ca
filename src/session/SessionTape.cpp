#include "session/SessionTape.h"

namespace app {

SessionTape::SessionTape(std::shared_ptr<const ReplayLog> replay, std::string name)
    : replay_(std::move(replay)), name_(std::move(name)) {}

bool SessionTape::openRecording(const std::string& path, std::string& error) {
    return writer_.open(path, error);
}

void SessionTape::afterFrame(const ReplayCheck& now, std::ostream& err) {
    auto differs = [&] {
        return now.notices != lastCheck_.notices || now.closes != lastCheck_.closes;
    };
    if (recording()) {
        if (differs()) writer_.check(now);
        lastCheck_ = now;
    }
    if (!replaying()) return;
    const auto& checks = replay_->checks;
    while (checksPassed_ < checks.size() && checks[checksPassed_].frame <= now.frame)
        lastCheck_ = checks[checksPassed_++];
    if (drifted_ || !differs()) return;
    drifted_ = true;
    err << "longshot: " << name_ << ": frame " << now.frame
        << ": the replay no longer follows the recording (by then the session had "
        << lastCheck_.notices << " ad notices delivered and " << lastCheck_.closes
        << " ad cards closed, the replay " << now.notices << " and " << now.closes << ")\n";
}

}  // namespace app
