#pragma once

#include <functional>

#include "engine/Os.h"

namespace session {

// The operating system of a headless run: nothing leaves the process. A link handed to
// the system becomes a `link` trace event, a request to quit a `quit` event that tells
// the app to end.
class RecordingOsBackend : public engine::OsBackend {
public:
    // Untraced, it keeps links and quits as quietly as the desktop's system does.
    explicit RecordingOsBackend(std::function<void()> onQuit, bool traced = true)
        : onQuit_(std::move(onQuit)), traced_(traced) {}

    void openUrl(const std::string& url) override;
    void quit() override;

private:
    std::function<void()> onQuit_;
    bool traced_;
};

}  // namespace session
