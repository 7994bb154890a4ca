#pragma once

namespace state {

// The game's scenes by name, as the scene files under assets/scenes/ are named. No other
// file spells a scene name.
namespace scenes {
inline constexpr const char* Splash = "splash";      // the boot scene: ads set up, then the menu
inline constexpr const char* MainMenu = "MainMenu";  // menus, gun store, level selection
inline constexpr const char* GamePlay = "GamePlay";  // the thirty levels
}  // namespace scenes

}  // namespace state
