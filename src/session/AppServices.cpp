#include "session/AppServices.h"

#include "session/AdStandIns.h"
#include "session/GameApp.h"

namespace session {

void installAppServices([[maybe_unused]] GameApp& app) {
    // One line per service: installAdStandIns(app);
    installAdStandIns(app);
}

}  // namespace session
