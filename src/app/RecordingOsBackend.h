#pragma once

#include <functional>

#include "engine/Os.h"

namespace app {

// The operating system of a headless run: nothing leaves the process. A link handed to
// the system becomes a `link` trace event, a request to quit a `quit` event that tells
// the app to end.
class RecordingOsBackend : public engine::OsBackend {
public:
    explicit RecordingOsBackend(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}

    void openUrl(const std::string& url) override;
    void quit() override;

private:
    std::function<void()> onQuit_;
};

}  // namespace app
