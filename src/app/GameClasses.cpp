#include "app/GameClasses.h"

#include "menu/GamePlayManager.h"
#include "menu/GunRotation.h"
#include "menu/RotatCircle.h"
#include "menu/RotateGuns.h"
#include "menu/Rotatenew.h"
#include "menu/StoreControler.h"
#include "menu/Typetext.h"
#include "menu/loading.h"
#include "menu/rotatewheel.h"

namespace app {

void registerGameClasses([[maybe_unused]] engine::ComponentRegistry& registry) {
    // One line per class: registry.add<level::GameManager>();
    registry.add<menu::loading>();
    registry.add<menu::Typetext>();
    registry.add<menu::GamePlayManager>();
    registry.add<menu::StoreControler>();
    registry.add<menu::rotatewheel>();
    registry.add<menu::GunRotation>();
    registry.add<menu::RotateGuns>();
    registry.add<menu::RotatCircle>();
    registry.add<menu::Rotatenew>();
}

}  // namespace app
