#include "app/AppServices.h"

#include "app/GameApp.h"

namespace app {

void installAppServices([[maybe_unused]] GameApp& app) {
    // One line per service: installAdStandIns(app);
}

}  // namespace app
