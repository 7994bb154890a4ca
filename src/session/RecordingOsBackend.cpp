/*
 * Traces links and quit requests if asked to, and passes a quit on to the callback whether traced
 * or not.
 */
#include "session/RecordingOsBackend.h"

#include "engine/Engine.h"

namespace session {

namespace {
void emit(const std::string& kind, const engine::Trace::Fields& fields) {
    // Without an engine there is no trace to write to.
    if (!engine::Engine::exists()) return;
    const engine::Trace& trace = engine::Engine::get().trace();
    if (trace.enabled()) trace.emit(kind, fields);
}
}  // namespace

void RecordingOsBackend::openUrl(const std::string& url) {
    if (traced_) emit("link", {{"url", url}});
}

void RecordingOsBackend::quit() {
    if (traced_) emit("quit", engine::Trace::Fields::object());
    onQuit_();
}

}  // namespace session
