#include "app/GameClasses.h"

#include "level/GameManager.h"
#include "level/Timer.h"
#include "services/AllAdsSettings.h"
#include "services/AutoSHootManager.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"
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
    registry.add<services::AllAdsSettings>();
    registry.add<services::SoundManager>();
    registry.add<services::MusicManager>();
    registry.add<services::AutoSHootManager>();
    registry.add<level::GameManager>();
    registry.add<level::Timer>();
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
