#include "app/AppServices.h"

#include "app/AdStandIns.h"
#include "app/GameApp.h"

namespace app {

void installAppServices([[maybe_unused]] GameApp& app) {
    // One line per service: installAdStandIns(app);
    installAdStandIns(app);
}

}  // namespace app
