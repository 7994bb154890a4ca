/*
 * Tells the engine which component classes scene data may name, and ties the video rewards to the
 * parts of the game that pay them out. The app runs this while it is being built, before it makes
 * its scene loader, so the classes are known by the time a scene is built. A new component needs
 * its header and one line in the list; without them the registry learns of it only if the app's
 * extraClasses option adds it.
 */
#include "session/GameClasses.h"

#include <memory>

#include "kit/BoxCollider.h"
#include "kit/CoverPoint.h"
#include "kit/MinimapMarker.h"
#include "kit/SlowMotion.h"
#include "kit/SphereCollider.h"
#include "level/BestStars.h"
#include "level/CashLabel.h"
#include "level/CoversAside.h"
#include "level/GameManager.h"
#include "level/RunFigure.h"
#include "level/Timer.h"
#include "menu/EquippedBadge.h"
#include "menu/GamePlayManager.h"
#include "menu/GunManager.h"
#include "menu/GunRotation.h"
#include "menu/LevelStars.h"
#include "menu/LoadingBar.h"
#include "menu/RotatCircle.h"
#include "menu/RotateGuns.h"
#include "menu/Rotatenew.h"
#include "menu/StoreControler.h"
#include "menu/Typetext.h"
#include "menu/loading.h"
#include "menu/rotatewheel.h"
#include "services/AllAdsSettings.h"
#include "services/AutoSHootManager.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"
#include "services/VideoRewards.h"
#include "shooter/AimDownSights.h"
#include "shooter/EnemyHealth.h"
#include "shooter/Explosive.h"
#include "shooter/Footsteps.h"
#include "shooter/Grenade.h"
#include "shooter/HitZone.h"
#include "shooter/ImpactEffect.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ScreenFade.h"
#include "shooter/SpentCase.h"
#include "shooter/TempSound.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/SceneNames.h"

namespace session {

// Each class is given as a type and no name is passed with it, so a class that is removed or
// misspelt here stops the build instead of failing when a scene loads.
void registerGameClasses([[maybe_unused]] engine::ComponentRegistry& registry) {
    // One line per class: registry.add<level::GameManager>();
    registry.add<services::AllAdsSettings>();
    registry.add<services::SoundManager>();
    registry.add<services::MusicManager>();
    registry.add<services::AutoSHootManager>();
    registry.add<level::GameManager>();
    registry.add<level::Timer>();
    registry.add<level::CashLabel>();
    registry.add<level::RunFigure>();
    registry.add<level::CoversAside>();
    registry.add<level::BestStars>();
    registry.add<menu::loading>();
    registry.add<menu::Typetext>();
    registry.add<menu::GamePlayManager>();
    registry.add<menu::StoreControler>();
    registry.add<menu::rotatewheel>();
    registry.add<menu::GunRotation>();
    // RotateGuns, RotatCircle and Rotatenew are separate classes with a header each, not one class
    // listed again.
    registry.add<menu::RotateGuns>();
    registry.add<menu::RotatCircle>();
    registry.add<menu::Rotatenew>();
    registry.add<menu::LoadingBar>();
    registry.add<menu::LevelStars>();
    registry.add<menu::EquippedBadge>();
    // The shooter kit and the roles that carry the game's hooks.
    registry.add<kit::SphereCollider>();
    registry.add<kit::BoxCollider>();
    registry.add<kit::MinimapMarker>();
    registry.add<kit::CoverPoint>();
    registry.add<kit::SlowMotion>();
    registry.add<shooter::PlayerVitals>();
    registry.add<shooter::PlayerInput>();
    registry.add<shooter::ScreenFade>();
    registry.add<shooter::WeaponRack>();
    registry.add<shooter::WeaponUnit>();
    registry.add<shooter::EnemyHealth>();
    registry.add<shooter::HitZone>();
    registry.add<shooter::NpcBehaviour>();
    registry.add<shooter::NpcPatrol>();
    registry.add<shooter::NpcWeapon>();
    registry.add<shooter::Footsteps>();
    registry.add<shooter::AimDownSights>();
    registry.add<shooter::ImpactEffect>();
    registry.add<shooter::TempSound>();
    registry.add<shooter::SpentCase>();
    registry.add<shooter::Explosive>();
    registry.add<shooter::Grenade>();
    // From the menu layer, though it stands after the shooter classes. It is also distinct from
    // menu::GamePlayManager and level::GameManager above.
    registry.add<menu::GunManager>();
    // Done here so that whoever registers the classes has the rewards connected too, with no
    // second call to remember.
    connectGameLayers();
}

void connectGameLayers() {
    // Handlers are filed by scene name: this one is for the scene where a level is played.
    services::VideoRewards::install(state::scenes::GamePlay,
                                    &level::GameManager::rewardWatchedVideo);
    // Despite its name, GamePlayManager serves the main menu, not the GamePlay scene. Swapping the
    // two handlers would still read naturally but send each reward to the wrong layer. No other
    // scene gets a handler here.
    services::VideoRewards::install(state::scenes::MainMenu,
                                    &menu::GamePlayManager::rewardWatchedVideo);
}

}  // namespace session
