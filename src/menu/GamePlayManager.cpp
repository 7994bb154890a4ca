/*
 * Runs the main menu: its handlers switch panels on and off, store the chosen level and start the
 * gameplay scene. Panels are independent objects, so each handler must itself hide whatever should
 * not stay on screen. Choices and balances live in the engine's prefs, and Update redraws labels,
 * level buttons and toggle icons from them every frame, so a handler that changes a pref need not
 * touch the display. The usual way into a level is a level handler, AfterSelectLevel, then PLAY,
 * whose repeating loadingnum loads the scene.
 */
#include "menu/GamePlayManager.h"

#include <cstdint>
#include <initializer_list>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/MissingReference.h"
#include "services/AllAdsSettings.h"
#include "services/SoundManager.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"
#include "state/Wallet.h"

namespace menu {

using engine::GameObject;
using engine::Ref;
using services::AdPosition;

// Set in Awake and again in Start, and cleared by OnDestroy.
engine::Ref<GamePlayManager> GamePlayManager::instance;

// Adds the reward to the stored balance through the wallet's own addition and touches no label;
// the next Update shows the new sum.
void GamePlayManager::rewardWatchedVideo() {
    auto& prefs = engine::prefs();
    prefs.SetInt(state::keys::Cash,
                 state::Wallet::add(prefs.GetInt(state::keys::Cash), kRewardCash));
}

namespace {

// Takes pointers because an initializer_list cannot hold references; this way the member refs are
// passed without being copied. Each ref is followed in turn, so the order of the list is the order
// of the switches.
void show(std::initializer_list<const Ref<GameObject>*> objects) {
    for (const auto* object : objects)
        (*object)->SetActive(true);
}

void hide(std::initializer_list<const Ref<GameObject>*> objects) {
    for (const auto* object : objects)
        (*object)->SetActive(false);
}

// The toggles count as on only at exactly 1; anything else shows the "on" icon.
void showToggle(const char* key, const Ref<GameObject>& onIcon, const Ref<GameObject>& offIcon) {
    // The stored flag means muted, hence the name: 1 shows the "off" icon and hides the other.
    // Exactly one of the two is active afterwards.
    bool off = engine::prefs().GetInt(key) == 1;
    onIcon->SetActive(!off);
    offIcon->SetActive(off);
}

// Fetched on each use, so no reference to the facade is kept between calls.
services::AllAdsSettings& ads() {
    return services::AllAdsSettings::Instance.get();
}

}  // namespace

// The strings are the names by which the members are known outside the C++ code. They repeat the
// members' odd spellings, so a corrected spelling on one side alone would break whatever still
// uses the old name.
ENGINE_REFLECT(GamePlayManager) {
    r.field("instance", &GamePlayManager::instance)
        .field("MainMenuPanel", &GamePlayManager::MainMenuPanel)
        .field("ModeSelectionpanel", &GamePlayManager::ModeSelectionpanel)
        .field("MissionSelectionPanel", &GamePlayManager::MissionSelectionPanel)
        .field("StorePanel", &GamePlayManager::StorePanel)
        .field("LoadingPanel", &GamePlayManager::LoadingPanel)
        .field("SettingPanel", &GamePlayManager::SettingPanel)
        .field("ExitPanel", &GamePlayManager::ExitPanel)
        .field("StartButtonModeSelction", &GamePlayManager::StartButtonModeSelction)
        .field("StartButtonLevelSelction", &GamePlayManager::StartButtonLevelSelction)
        .field("MusicOn", &GamePlayManager::MusicOn)
        .field("MusicOff", &GamePlayManager::MusicOff)
        .field("SoundOn", &GamePlayManager::SoundOn)
        .field("SoundOff", &GamePlayManager::SoundOff)
        .field("ASHOOTSoundOn", &GamePlayManager::ASHOOTSoundOn)
        .field("ASHOOTSoundOff", &GamePlayManager::ASHOOTSoundOff)
        .field("number", &GamePlayManager::number)
        .field("num", &GamePlayManager::num)
        .field("ClickSound", &GamePlayManager::ClickSound)
        .field("BackSound", &GamePlayManager::BackSound)
        .field("GunSSound", &GamePlayManager::GunSSound)
        .array("levels", &GamePlayManager::levels)
        .field("coins1", &GamePlayManager::coins1)
        .field("coins2", &GamePlayManager::coins2)
        .field("coins3", &GamePlayManager::coins3)
        .field("coins4", &GamePlayManager::coins4);
    // PLAY starts the repeat and loadingnum cancels it by the string "loadingnum", so renaming
    // that method means changing this entry and both calls together.
    r.method("StartGame", &GamePlayManager::StartGame)
        .method("ModeSelection", &GamePlayManager::ModeSelection)
        .method("Selectthelevel", &GamePlayManager::Selectthelevel)
        .method("DAYMODE", &GamePlayManager::DAYMODE)
        .method("Settings", &GamePlayManager::Settings)
        .method("Back", &GamePlayManager::Back)
        .method("Quit", &GamePlayManager::Quit)
        .method("Yes", &GamePlayManager::Yes)
        .method("No", &GamePlayManager::No)
        .method("MSBackButtpn", &GamePlayManager::MSBackButtpn)
        .method("ModeSelectionBackButtpn", &GamePlayManager::ModeSelectionBackButtpn)
        .method("StoreBackButton", &GamePlayManager::StoreBackButton)
        .method("Shop", &GamePlayManager::Shop)
        .method("Levelone", &GamePlayManager::Levelone)
        .method("LevelTwo", &GamePlayManager::LevelTwo)
        .method("LevelThree", &GamePlayManager::LevelThree)
        .method("LevelFour", &GamePlayManager::LevelFour)
        .method("LevelFive", &GamePlayManager::LevelFive)
        .method("LevelSix", &GamePlayManager::LevelSix)
        .method("LevelSeven", &GamePlayManager::LevelSeven)
        .method("LevelEight", &GamePlayManager::LevelEight)
        .method("LevelNine", &GamePlayManager::LevelNine)
        .method("LevelTen", &GamePlayManager::LevelTen)
        .method("LevelEleven", &GamePlayManager::LevelEleven)
        .method("LevelTwelve", &GamePlayManager::LevelTwelve)
        .method("LevelThirteen", &GamePlayManager::LevelThirteen)
        .method("LevelFourteen", &GamePlayManager::LevelFourteen)
        .method("LevelFifteen", &GamePlayManager::LevelFifteen)
        .method("LevelSixteen", &GamePlayManager::LevelSixteen)
        .method("LevelSeventeen", &GamePlayManager::LevelSeventeen)
        .method("LevelEighteen", &GamePlayManager::LevelEighteen)
        .method("LevelNinteen", &GamePlayManager::LevelNinteen)
        .method("LevelTwenty", &GamePlayManager::LevelTwenty)
        .method("LevelTwentyOne", &GamePlayManager::LevelTwentyOne)
        .method("LevelTwentyTwo", &GamePlayManager::LevelTwentyTwo)
        .method("LevelTwentyThree", &GamePlayManager::LevelTwentyThree)
        .method("LevelTwentyFour", &GamePlayManager::LevelTwentyFour)
        .method("LevelTwentyFive", &GamePlayManager::LevelTwentyFive)
        .method("LevelTwentySix", &GamePlayManager::LevelTwentySix)
        .method("LevelTwentySeven", &GamePlayManager::LevelTwentySeven)
        .method("LevelTwntyeEight", &GamePlayManager::LevelTwntyeEight)
        .method("LevelTwentynine", &GamePlayManager::LevelTwentynine)
        .method("LevelThirty", &GamePlayManager::LevelThirty)
        .method("AfterSelectLevel", &GamePlayManager::AfterSelectLevel)
        .method("PLAY", &GamePlayManager::PLAY)
        .method("PlayGame", &GamePlayManager::PlayGame)
        .method("loadingnum", &GamePlayManager::loadingnum)
        .method("Cancel", &GamePlayManager::Cancel)
        .method("show_banner", &GamePlayManager::show_banner)
        .method("hide_banner", &GamePlayManager::hide_banner)
        .method("watch_video", &GamePlayManager::watch_video)
        .method("sound_on_off", &GamePlayManager::sound_on_off)
        .method("CSound", &GamePlayManager::CSound)
        .method("BSound", &GamePlayManager::BSound)
        .method("GunSwitchSound", &GamePlayManager::GunSwitchSound)
        .method("all_link_click", &GamePlayManager::all_link_click)
        .method("all_link_clicsk", &GamePlayManager::all_link_clicsk);
}

// ---------------------------------------------------------------------------------------
// Steps

void GamePlayManager::Awake() {
    // Reachable from the load step on; the panels and ads wait for the first frame, when
    // the ad facade kept from the boot screen has had its own start.
    instance = std::static_pointer_cast<GamePlayManager>(shared_from_this());
}

void GamePlayManager::Start() {
    // Sets the same reference as Awake, so from here on this manager is the instance even if
    // another one's Awake came in between.
    instance = std::static_pointer_cast<GamePlayManager>(shared_from_this());
    show({&MainMenuPanel});
    // Puts the seven panels into a known state whatever the scene saved. The two start buttons are
    // not in the list and keep the state the scene gives them.
    hide({&ModeSelectionpanel, &MissionSelectionPanel, &StorePanel, &LoadingPanel, &SettingPanel,
          &ExitPanel});
    ads().initMainMenuADs();
}

// Reads the prefs again every frame, so a change from any source shows up without a notification.
// The order matters on a fault: if refreshLevelButtons throws, the three toggles below are not
// refreshed in that frame.
void GamePlayManager::Update() {
    refreshCashLabels();
    refreshLevelButtons();
    showToggle(state::keys::MutedMusic, MusicOn, MusicOff);
    showToggle(state::keys::Muted, SoundOn, SoundOff);
    showToggle(state::keys::WeaponSoundMuted, ASHOOTSoundOn, ASHOOTSoundOff);
}

void GamePlayManager::OnDestroy() {
    // Clears the reference only while it still points here. If a newer manager has already
    // registered itself, destroying the old one must not wipe out the new one's entry.
    if (instance.lock().get() == this) instance.reset();
}

void GamePlayManager::refreshCashLabels() {
    // Read and formatted once, so the four labels cannot differ within a frame.
    std::string cash = std::to_string(engine::prefs().GetInt(state::keys::Cash));
    for (auto* label : {&coins1, &coins2, &coins3, &coins4})
        (*label)->text = cash;
}

// Opens every level up to the highest unlocked one; buttons are only ever opened here,
// so the locked look of the others comes from the scene.
void GamePlayManager::refreshLevelButtons() {
    // The stored value is an index and is included: 0 opens only the first button, 3 opens
    // levels[0] to levels[3], and a value beyond the list stops at its end. The cast keeps the
    // comparison signed; compared as size_t, a stored -1 would become a huge number and open
    // everything instead of nothing.
    for (size_t index = 0;
         index < levels.size() &&
         static_cast<int64_t>(index) <= engine::prefs().GetInt(state::keys::UnlockLevel);
         ++index) {
        GameObject& button = levels[index].get();
        auto* pressable = button.GetComponent<engine::Button>();
        // The lock picture is expected to be the button's first child; putting another child
        // before it in the scene would hide that one instead.
        auto lock = button.child(0);
        // Both parts are checked before either is changed, so a faulty entry is never left half
        // open. The message names the entry, such as levels[4]; the entries before it are already
        // open, those after it are not reached.
        if (!pressable || !lock)
            throw engine::MissingReference("levels[" + std::to_string(index) + "]");
        pressable->pressable = true;
        lock->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------
// Screens

void GamePlayManager::StartGame() {
    // Hides the mode screen's start button, which stays away until ModeSelection shows it.
    show({&ModeSelectionpanel});
    hide({&MainMenuPanel, &StartButtonModeSelction});
}

void GamePlayManager::ModeSelection() {
    show({&StartButtonModeSelction});
    hide({&MainMenuPanel});
}

// Leaves the start button for levels as it was; chooseLevel is what shows it.
void GamePlayManager::Selectthelevel() {
    show({&MissionSelectionPanel});
    hide({&ModeSelectionpanel, &MainMenuPanel});
}

// Unlike Selectthelevel, this hides nothing: the mission panel is added to whatever is already
// showing.
void GamePlayManager::DAYMODE() {
    show({&MissionSelectionPanel});
}

// The main menu is not hidden, so the settings panel comes on top of it. The rectangle banner
// stays until Back takes it down.
void GamePlayManager::Settings() {
    show({&SettingPanel});
    ads().ShowRectBannerAd(AdPosition::BottomLeft);
    ads().ShowInterstitialAd2();
}

void GamePlayManager::Back() {
    show({&MainMenuPanel});
    hide({&SettingPanel});
    ads().HideRectBannerAd();
}

// Only asks for confirmation; Yes is what ends the program, and No takes down the panel and the
// banner shown here.
void GamePlayManager::Quit() {
    show({&ExitPanel});
    ads().ShowRectBannerAd(AdPosition::BottomLeft);
}

void GamePlayManager::Yes() {
    engine::world().os().Quit();
}

// Mirrors Quit, then asks for an interstitial once the banner has been told to go.
void GamePlayManager::No() {
    show({&MainMenuPanel});
    hide({&ExitPanel});
    ads().HideRectBannerAd();
    ads().ShowInterstitialAd2();
}

// This handler, the next two and Shop each name all seven panels and both start buttons, one to
// show and eight to hide. They therefore give the same screen from any starting state, and a new
// panel has to be added to all four.
void GamePlayManager::MSBackButtpn() {
    show({&ModeSelectionpanel});
    hide({&StartButtonModeSelction, &StartButtonLevelSelction, &MainMenuPanel,
          &MissionSelectionPanel, &StorePanel, &LoadingPanel, &SettingPanel, &ExitPanel});
}

void GamePlayManager::ModeSelectionBackButtpn() {
    show({&MainMenuPanel});
    hide({&StartButtonModeSelction, &StartButtonLevelSelction, &ModeSelectionpanel,
          &MissionSelectionPanel, &StorePanel, &LoadingPanel, &SettingPanel, &ExitPanel});
}

// Hiding the level start button means a level must be pressed again before it returns. The level
// stored earlier stays in the prefs.
void GamePlayManager::StoreBackButton() {
    show({&MissionSelectionPanel});
    hide({&MainMenuPanel, &StartButtonModeSelction, &StartButtonLevelSelction, &ModeSelectionpanel,
          &StorePanel, &LoadingPanel, &SettingPanel, &ExitPanel});
}

// Opens the store with both start buttons hidden, whereas AfterSelectLevel opens the same panel
// and leaves those buttons alone.
void GamePlayManager::Shop() {
    show({&StorePanel});
    hide({&StartButtonModeSelction, &StartButtonLevelSelction, &MainMenuPanel, &ModeSelectionpanel,
          &MissionSelectionPanel, &LoadingPanel, &SettingPanel, &ExitPanel});
}

// ---------------------------------------------------------------------------------------
// Level selection and the way into the level

// The lock is the button's: a locked level simply cannot be pressed.
void GamePlayManager::chooseLevel(int levelIndex) {
    show({&StartButtonLevelSelction});
    // Stores the index counted from 0 and loads nothing yet. Choosing again simply overwrites it,
    // so the last level pressed counts.
    engine::prefs().SetInt(state::keys::Level, levelIndex);
}

// Each of the thirty handlers passes its level number less one, from 0 here to 29 in LevelThirty.
// A wrong number would store another level without any error.
void GamePlayManager::Levelone() {
    chooseLevel(0);
}
void GamePlayManager::LevelTwo() {
    chooseLevel(1);
}
void GamePlayManager::LevelThree() {
    chooseLevel(2);
}
void GamePlayManager::LevelFour() {
    chooseLevel(3);
}
void GamePlayManager::LevelFive() {
    chooseLevel(4);
}
void GamePlayManager::LevelSix() {
    chooseLevel(5);
}
void GamePlayManager::LevelSeven() {
    chooseLevel(6);
}
void GamePlayManager::LevelEight() {
    chooseLevel(7);
}
void GamePlayManager::LevelNine() {
    chooseLevel(8);
}
void GamePlayManager::LevelTen() {
    chooseLevel(9);
}
void GamePlayManager::LevelEleven() {
    chooseLevel(10);
}
void GamePlayManager::LevelTwelve() {
    chooseLevel(11);
}
void GamePlayManager::LevelThirteen() {
    chooseLevel(12);
}
void GamePlayManager::LevelFourteen() {
    chooseLevel(13);
}
void GamePlayManager::LevelFifteen() {
    chooseLevel(14);
}
void GamePlayManager::LevelSixteen() {
    chooseLevel(15);
}
void GamePlayManager::LevelSeventeen() {
    chooseLevel(16);
}
void GamePlayManager::LevelEighteen() {
    chooseLevel(17);
}
void GamePlayManager::LevelNinteen() {
    chooseLevel(18);
}
void GamePlayManager::LevelTwenty() {
    chooseLevel(19);
}
void GamePlayManager::LevelTwentyOne() {
    chooseLevel(20);
}
void GamePlayManager::LevelTwentyTwo() {
    chooseLevel(21);
}
void GamePlayManager::LevelTwentyThree() {
    chooseLevel(22);
}
void GamePlayManager::LevelTwentyFour() {
    chooseLevel(23);
}
void GamePlayManager::LevelTwentyFive() {
    chooseLevel(24);
}
void GamePlayManager::LevelTwentySix() {
    chooseLevel(25);
}
void GamePlayManager::LevelTwentySeven() {
    chooseLevel(26);
}
void GamePlayManager::LevelTwntyeEight() {
    chooseLevel(27);
}
void GamePlayManager::LevelTwentynine() {
    chooseLevel(28);
}
void GamePlayManager::LevelThirty() {
    chooseLevel(29);
}

// The second step after choosing a level: the store opens so that a gun can be picked before PLAY.
void GamePlayManager::AfterSelectLevel() {
    show({&StorePanel});
    hide({&MainMenuPanel, &MissionSelectionPanel, &ModeSelectionpanel});
}

void GamePlayManager::PLAY() {
    show({&LoadingPanel});
    // The first step comes after one full interval, not at once, so the overlay keeps the scene's
    // text until then. The percentage counts these timed steps and does not measure real loading;
    // the scene load is requested only when the count is over.
    InvokeRepeating("loadingnum", kLoadingStepSeconds, kLoadingStepSeconds);
    ads().ShowRectBannerAd(AdPosition::BottomLeft);
    ads().ShowInterstitialAd2();
}

// Goes straight to the level, without the overlay or the count that PLAY uses.
void GamePlayManager::PlayGame() {
    engine::world().LoadScene(state::scenes::GamePlay);
}

void GamePlayManager::loadingnum() {
    // Raising the largest int32 would overflow, which is undefined for signed numbers. Held there,
    // it is still above the last shown step, so the level starts anyway.
    if (num < INT32_MAX) ++num;  // a counter set to its largest stays there
    if (num > kLastShownStep) {
        // The overlay keeps its 99%: the hundredth step only starts the level.
        CancelInvoke("loadingnum");
        // The repeat is cancelled before this, so no later step can ask for the scene a second
        // time.
        engine::world().LoadScene(state::scenes::GamePlay);
        return;
    }
    // From a start of 0 the first step writes "1%". num is a reflected field, so another start
    // value shortens or lengthens the count.
    number->text = std::to_string(num) + "%";
}

// ---------------------------------------------------------------------------------------
// Ads, sound and links

void GamePlayManager::Cancel() {
    ads().ShowBannerAd(AdPosition::Top);
    engine::Prefs& prefs = engine::prefs();
    // The splash interstitial is asked for only while the stored flag is 0. The flag is set before
    // the ad call, so the ad is not asked for again even if showing it fails; the top banner above
    // is requested every time.
    if (prefs.GetInt(state::keys::Splash) == 0) {
        prefs.SetInt(state::keys::Splash, 1);
        ads().ShowSplashInterstitialAd();
    }
}

void GamePlayManager::show_banner() {
    ads().ShowBannerAd(AdPosition::Top);
}

void GamePlayManager::hide_banner() {
    ads().HideBannerAd();
}

// Only starts the video and pays nothing; the cash is added by rewardWatchedVideo, which is a
// separate call.
void GamePlayManager::watch_video() {
    ads().ShowKestrelRewardedVideo();
}

// The sound manager does the work; no icon is changed here, since Update redraws them from the
// prefs.
void GamePlayManager::sound_on_off() {
    services::SoundManager::Instance().MutePressed();
}

void GamePlayManager::CSound() {
    playEffect(ClickSound);
}

void GamePlayManager::BSound() {
    playEffect(BackSound);
}

void GamePlayManager::GunSwitchSound() {
    playEffect(GunSSound);
}

// Button sounds follow the effects toggle, not the sound manager's.
void GamePlayManager::playEffect(const Ref<engine::AudioSource>& sound) {
    // Plays only at exactly 0. The key is the one behind the MusicOn and MusicOff icons, so that
    // toggle also silences the click, back and gun switch sounds. The flag is read at each press,
    // so a change takes effect with the next one.
    if (engine::prefs().GetInt(state::keys::MutedMusic) == 0) sound->Play();
}

// The address comes from the caller and is handed to the system unchanged.
void GamePlayManager::all_link_click(const std::string& link) {
    engine::world().os().OpenURL(link);
}

// A second registered name for the same action; it forwards, so both names behave alike.
void GamePlayManager::all_link_clicsk(const std::string& link) {
    all_link_click(link);
}

}  // namespace menu
