#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "level/LevelTables.h"
#include "services/AdPosition.h"
#include "shooter/ShooterEvents.h"

namespace level {

// The level controller: sets up the chosen level, releases its reinforcements, keeps the
// HUD, score and stars, ends the run as a win, a loss or a time-up, and answers the level's
// buttons. One lives in every "GamePlay" scene; the countdown and the ad facade reach it
// through `instance`, and it hears the kit's hooks on the event channel (KitReports). It
// owns the kill count, the cash and the win rule: the kit only tells what happened.
class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    // One copy for the whole program; they keep their values across scene loads.
    static engine::Ref<GameManager> instance;
    static bool headshot;   // a head-shot kill's sticker is up: kills show no kill sticker
    static bool garnede;    // a rewarded video was asked for to refill grenades
    static bool health;     // a rewarded video was asked for to refill health
    static bool& autofire;  // the kit's auto-fire switch, which only the level sets

    ObjectRef PausePanel, WinPanel, LosePanel, TimeUpPanel;
    ObjectRef UICanvesOne;
    ObjectRef StarOne, StarTwo, StarThree;
    ObjectRef LStarOne, LStarTwo, LStarThree;
    TextRef Gernadetext;
    engine::Ref<engine::AudioSource> ClickSound, HeadShotSound;
    ObjectRef headshot_sticker, kill_stiker;
    engine::Ref<engine::Slider> HealthBar;
    ObjectRef Checkmark;
    ObjectRef FireOne, FireTwo;
    int32_t enemyKilled = 0;
    TextRef EnemyKilledNumer, EnemykillNumbershowinwinpanel, EnemykillNumbershowinLosepanel;
    int32_t EnemykilledCurrencyScore = 0;
    ObjectRef EnemyCashkill;
    TextRef EnemyDieCurrencySave, EnemyDieCurrencyShowinWinPanel, EnemyDieCurrencyShowinLosePanel;
    int32_t HShotCount = 0;
    TextRef HeadShotCount, HeadShotCountShowinWinPanel, HeadShotCountShowinLosePanel;
    ObjectRef NotEnoughCash, NotEnoughCash_health;
    ObjectRef PlayerOne;
    std::array<ObjectRef, kLevelCount> levelEnvironments;       // LevelEnvOne ... LevelEnvThirty
    std::array<ObjectRef, kLevelCount> enemyGroups;             // ETOne ... ETThirty
    std::array<ObjectRef, kReinforcementTotal> reinforcements;  // L2Enemyone ... L30EnemyTwentyNine
    ObjectRef MusicOn, MusicOff, SoundOn, SoundOff, ASHOOTSoundOn, ASHOOTSoundOff;

    // Play constants.
    static constexpr int32_t kCashPerKill = 150;
    static constexpr double kWinPanelDelay = 2.0;
    static constexpr double kWinStarDelay = 2.5;
    static constexpr double kWinTimeScaleReset = 5.0;
    static constexpr double kLossFreezeDelay = 1.8;
    static constexpr double kLossStarDelay = 2.5;
    static constexpr float kThreeStarHitPoints = 230;
    static constexpr float kTwoStarHitPoints = 150;
    static constexpr float kOneStarHitPoints = 70;
    static constexpr float kNoStarHitPoints = 60;  // from here up to 70 no star; below, one
    static constexpr double kKillStickerDelay = 0.1;
    static constexpr double kStickerTime = 1.5;
    // Where the rect banner goes on pause, win and loss.
    static constexpr services::AdPosition kRectBannerPosition = services::AdPosition::BottomLeft;

    // Set-up: the first step as the scene loads, the second just before the first frame.
    void Awake() override;
    void Start() override;
    // HUD refresh and reinforcements, every frame at any time scale.
    void Update() override;

    // Score and outcome.
    void AddEnemyScore();
    void HeadShotCountScore();
    void WinpnaelDelay();
    void StarsDelay();
    void Win();
    void WinTimeDelay();
    void ShowingStarinWinPanel();
    void Lose();
    void LosePanelStarsDelay();
    void LoseDelay();
    void ShowingStarinLosePanel();
    void TimeEnd();

    // Buttons.
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void Retry();
    void NextLevelLoad();
    void AutoShoot();
    void sound_on_off();
    void CSound();
    void all_link_click(const std::string& link);
    void watchvideo_garnade();
    void watchvideo_health();

    // What the kit's hooks report, as they happen. Every death pays and shows its sticker;
    // a counted one on a level of the table counts, and the kill that makes the count
    // equal to the level's target starts the win.
    void enemyDied(const shooter::EnemyKilled& kill);
    void headShotMade();
    void playerDown();
    void showCashSign(const shooter::TopUpSign& sign);
    // A top-up's price off the saved cash and off the level's balance.
    void spendCash(int32_t price);

    // Kill and head-shot feedback.
    void killed_stiker();
    void enemy_killed();
    void kill_stiker_hide();
    void HShotSound();
    void headshot_stiker_hide();

    // A rewarded video watched in the level refills what its offer asked for: health, the
    // grenades, or both.
    static void rewardWatchedVideo();

    // How many stars hit points h earn: 3, 2, 1, or 0 in the band from 60 up to 70.
    static int starsFor(float hitPoints);

private:
    void applyAutoFireSetting();
    void showLevel(int levelIndex);
    void refreshCounters();
    void refreshToggleIcons();
    void releaseReinforcements();
    void showStars(ObjectRef& one, ObjectRef& two, ObjectRef& three);
    void askForEndOfRunAds();
};

}  // namespace level
