#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace menu {

// The main menu: its screens and overlays, the level selection, the loading count into a
// level, the button sounds, and the cash labels and toggle icons kept in step with the
// saved preferences every frame.
class GamePlayManager : public engine::Component {
    ENGINE_COMPONENT(GamePlayManager)
public:
    static constexpr int kLevelCount = 30;
    static constexpr int32_t kRewardCash = 500;  // a rewarded video watched in the menu

    static engine::Ref<GamePlayManager> instance;

    // A rewarded video watched in the menu pays kRewardCash into the saved balance.
    static void rewardWatchedVideo();

    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> ModeSelectionpanel;
    engine::Ref<engine::GameObject> MissionSelectionPanel;
    engine::Ref<engine::GameObject> StorePanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> StartButtonModeSelction;
    engine::Ref<engine::GameObject> StartButtonLevelSelction;
    engine::Ref<engine::GameObject> MusicOn;
    engine::Ref<engine::GameObject> MusicOff;
    engine::Ref<engine::GameObject> SoundOn;
    engine::Ref<engine::GameObject> SoundOff;
    engine::Ref<engine::GameObject> ASHOOTSoundOn;
    engine::Ref<engine::GameObject> ASHOOTSoundOff;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::AudioSource> ClickSound;
    engine::Ref<engine::AudioSource> BackSound;
    engine::Ref<engine::AudioSource> GunSSound;
    std::vector<engine::Ref<engine::GameObject>> levels;
    engine::Ref<engine::Text> coins1;
    engine::Ref<engine::Text> coins2;
    engine::Ref<engine::Text> coins3;
    engine::Ref<engine::Text> coins4;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Screens.
    void StartGame();
    void ModeSelection();
    void Selectthelevel();
    void DAYMODE();
    void Settings();
    void Back();
    void Quit();
    void Yes();
    void No();
    void MSBackButtpn();
    void ModeSelectionBackButtpn();
    void StoreBackButton();
    void Shop();

    // Level selection and the way into the level.
    void Levelone();
    void LevelTwo();
    void LevelThree();
    void LevelFour();
    void LevelFive();
    void LevelSix();
    void LevelSeven();
    void LevelEight();
    void LevelNine();
    void LevelTen();
    void LevelEleven();
    void LevelTwelve();
    void LevelThirteen();
    void LevelFourteen();
    void LevelFifteen();
    void LevelSixteen();
    void LevelSeventeen();
    void LevelEighteen();
    void LevelNinteen();
    void LevelTwenty();
    void LevelTwentyOne();
    void LevelTwentyTwo();
    void LevelTwentyThree();
    void LevelTwentyFour();
    void LevelTwentyFive();
    void LevelTwentySix();
    void LevelTwentySeven();
    void LevelTwntyeEight();
    void LevelTwentynine();
    void LevelThirty();
    void AfterSelectLevel();
    void PLAY();
    void PlayGame();
    void loadingnum();

    // Ads, sound and links.
    void Cancel();
    void show_banner();
    void hide_banner();
    void watch_video();
    void sound_on_off();
    void CSound();
    void BSound();
    void GunSwitchSound();
    void all_link_click(const std::string& link);
    void all_link_clicsk(const std::string& link);

private:
    static constexpr double kLoadingStepSeconds = 0.03;
    static constexpr int kLastShownStep = 99;

    void chooseLevel(int levelIndex);
    void refreshLevelButtons();
    void refreshCashLabels();
    void refreshToggleIcons();
    void playEffect(const engine::Ref<engine::AudioSource>& sound);

    int32_t num = 0;
};

}  // namespace menu
