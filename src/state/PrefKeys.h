#pragma once

#include <string>

namespace state {

// The one table of preference keys. Every saved value of the game is one of these; no
// other file spells a key.
namespace keys {
inline constexpr const char* Level = "Level";                 // level index to play, 0..29
inline constexpr const char* UnlockLevel = "unlocklevel";     // highest unlocked level index
inline constexpr const char* Cash = "Cash";                   // cash balance
inline constexpr const char* Weapon = "Weapon";               // equipped gun: store index + 3
inline constexpr const char* Resume = "Resume";               // store index the store opens on
inline constexpr const char* Muted = "MUTED";                 // the sound manager's source muted
inline constexpr const char* MutedMusic = "MUTEDMUSIC";       // effect sounds silenced
inline constexpr const char* WeaponSoundMuted = "AutoShoot";  // weapon sounds silenced
inline constexpr const char* AutoFire = "autoShoot";          // automatic fire on
inline constexpr const char* BuyDefault = "buydefault";       // first-run defaults written
inline constexpr const char* Splash = "splash";  // once-per-launch interstitial asked for
}  // namespace keys

// The player's settings (look, sound, display, keys) are keys of the window's own too, all
// beginning with "settings.": their table, with defaults and ranges, is state/PlayerSettings.

// Keys of the window's own, beside the game's.
namespace windowKeys {
inline constexpr const char* ControlsHintSeen = "controlsHintSeen";  // the first-play hint shown
}  // namespace windowKeys

// "gun1" ... "gun10": 1 once store gun N has been bought. The free gun 0 has no key.
std::string gunKey(int storeIndex);

// "beststars1" ... "beststars30": the most stars a win of level N has shown, 0 to 3. The
// game's own key: the level buttons show it.
std::string bestStarsKey(int levelIndex);
inline constexpr int kLevelCount = 30;
inline constexpr int kMostStars = 3;

}  // namespace state
