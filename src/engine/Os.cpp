#include "engine/Os.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace engine {

void SystemOsBackend::openUrl(const std::string& url) {
    std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()),
                            nullptr};
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        // Without a program to open links (no xdg-open on the PATH) the player's tap does
        // nothing: at least the log says why.
        if (log_)
            log_->warning("Could not open the link \"" + url + "\": " + opener +
                          " could not be started (" + std::strerror(failed) + ")");
        return;
    }
    // Reap the handler in the background so it never becomes a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

Os::Os(std::unique_ptr<OsBackend> backend, const Log& log)
    : backend_(std::move(backend)), log_(log) {
    backend_->setLog(&log_);
}

bool Os::isUrlWithScheme(const std::string& text) {
    // scheme ":" rest, with a scheme of a letter then letters, digits, '+', '-' or '.'
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (unsigned char c : text)
        if (std::iscntrl(c) || c == ' ') return false;
    return true;
}

void Os::OpenURL(const std::string& url) {
    if (!isUrlWithScheme(url)) {
        log_.warning("Refused to open a link that is not a URL with a scheme: \"" + url + "\"");
        return;
    }
    backend_->openUrl(url);
}

void Os::Quit() {
    quitRequested_ = true;
    backend_->quit();
}

}  // namespace engine
