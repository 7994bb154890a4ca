#include "session/AdStandIns.h"

#include <memory>

#include "platform/StandIns.h"
#include "session/GameApp.h"

namespace session {

void installAdStandIns(GameApp& app) {
    platform::StandIns::Options options;
    const bool stepped = app.options().headless || app.options().steppedNotices;
    if (stepped) {
        options.clock = [&app] { return app.realTime(); };
        options.mode = platform::NoticeThread::Mode::Stepped;
    } else {
        options.clock = platform::NoticeThread::wallClock();
        options.mode = platform::NoticeThread::Mode::FreeRunning;
    }
    auto standIns = std::make_shared<platform::StandIns>(std::move(options));
    if (stepped) app.addFrameHook([world = standIns.get()](double) { world->deliverDue(); });
    app.provide(standIns);
}

}  // namespace session
