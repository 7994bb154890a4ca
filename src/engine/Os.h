#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Log;

// What the game asks of the operating system.
class OsBackend {
public:
    virtual ~OsBackend() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
    // Where the backend tells what the system refused; the Os points it at the engine's log.
    void setLog(const Log* log) { log_ = log; }

protected:
    const Log* log_ = nullptr;
};

// The desktop: links go to xdg-open as one argument, never through a shell.
class SystemOsBackend : public OsBackend {
public:
    explicit SystemOsBackend(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
    void openUrl(const std::string& url) override;
    void quit() override { onQuit_(); }
    // The program that opens links; tests point it at a recorder.
    std::string opener = "xdg-open";

private:
    std::function<void()> onQuit_;
};

class Os {
public:
    Os(std::unique_ptr<OsBackend> backend, const Log& log);
    // Hands a link to the system. Anything that is not a URL with a scheme is refused.
    void OpenURL(const std::string& url);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    static bool isUrlWithScheme(const std::string& text);
    OsBackend& backend() { return *backend_; }

private:
    std::unique_ptr<OsBackend> backend_;
    const Log& log_;
    bool quitRequested_ = false;
};

}  // namespace engine
