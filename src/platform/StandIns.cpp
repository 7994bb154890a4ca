/*
 * Owns what the simulated services share for a run and makes it reachable through current(). Work
 * for later goes to the notice thread, work for the game goes to the main-thread queue, and calls
 * into the services are written to the trace. The queue and the trace come from the options or
 * else from the engine, and without either the work or event is dropped.
 */
#include "platform/StandIns.h"

#include "engine/Engine.h"
#include "platform/KestrelNetwork.h"

namespace platform {

namespace {
StandIns* installed = nullptr;

NoticeThread::Clock clockOr(NoticeThread::Clock clock) {
    return clock ? std::move(clock) : NoticeThread::wallClock();
}
}  // namespace

StandIns::StandIns() : StandIns(Options{}) {}

// The network receives *this while it is still being constructed, which works because its
// constructor only keeps the reference.
StandIns::StandIns(Options options)
    : options_(std::move(options)),
      notices_(clockOr(options_.clock), options_.mode),
      kestrel_(std::make_unique<KestrelNetwork>(*this)) {
    installed = this;
    pacing_.setStart(notices_.now());
    // Called on the notice thread when a notice throws.
    notices_.setFaultSink([](const std::string& text) {
        if (engine::Engine::exists()) engine::Engine::get().log().error(text);
    });
}

StandIns::~StandIns() {
    // Must come first: pending notices point into the network, and kestrel_, declared after
    // notices_, would be destroyed while the thread could still deliver.
    notices_.stop();
    // A later instance may have taken the place, and it must stay installed.
    if (installed == this) installed = nullptr;
}

StandIns* StandIns::current() {
    return installed;
}

engine::MainThreadQueue* StandIns::mainThread() const {
    if (options_.mainThread) return options_.mainThread;
    return engine::Engine::exists() ? &engine::Engine::get().mainThread() : nullptr;
}

engine::Trace* StandIns::trace() const {
    if (options_.trace) return options_.trace;
    return engine::Engine::exists() ? &engine::Engine::get().trace() : nullptr;
}

void StandIns::afterDelay(NoticeThread::Notice notice) {
    notices_.schedule(settings_.delaySeconds(), std::move(notice));
}

void StandIns::soon(NoticeThread::Notice notice) {
    notices_.schedule(0, std::move(notice));
}

void StandIns::runOnMainThread(std::function<void()> work) {
    if (auto* queue = mainThread()) queue->post(std::move(work));
}

void StandIns::record(const std::string& network, const std::string& op, const std::string& format,
                      const std::string& unit, const std::string& arg) {
    auto* sink = trace();
    if (!sink || !sink->enabled()) return;
    sink->emit(
        "sdk",
        {{"network", network}, {"op", op}, {"format", format}, {"unit", unit}, {"arg", arg}});
}

bool StandIns::mobileAdsInitialised() const {
    return mobileAdsInitialised_;
}

void StandIns::markMobileAdsInitialised() {
    mobileAdsInitialised_ = true;
}

}  // namespace platform
