/*
 * Runs a level from set-up to its end: picks the player's spot, environment and enemies from the
 * saved level index, counts kills, cash and head shots, and opens the win, loss, pause and time-up
 * panels. Awake sets the state, Update copies it to the labels and releases reinforcements, and
 * the report methods change it. Delayed steps go through Invoke by method name, with names that
 * are registered in ENGINE_REFLECT, so a rename has to reach both. The level index and cash live
 * in the preferences, which carry them from one scene load to the next.
 */
#include "level/GameManager.h"

#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "level/KillTargets.h"
#include "level/KitReports.h"
#include "level/Timer.h"
#include "services/AllAdsSettings.h"
#include "services/Analytics.h"
#include "services/MuteToggle.h"
#include "services/SoundManager.h"
#include "shooter/AutoFire.h"
#include "shooter/PlayerVitals.h"
#include "shooter/WeaponRack.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"
#include "state/Wallet.h"

namespace level {

engine::Ref<GameManager> GameManager::instance;  // named by the class table, for fault reports
bool GameManager::headshot = false;
bool GameManager::garnede = false;
bool GameManager::health = false;
// A reference, not a copy: writing autofire here changes shooter::AutoFire::on itself, so there is
// one switch and not two to keep in step.
bool& GameManager::autofire = shooter::AutoFire::on;

namespace {

bool isLevelIndex(int32_t index) {
    return index >= 0 && index < kLevelCount;
}

// Event names count levels from 1, so index 0 with "_win" gives fps_lvl1_win. The index is widened
// to 64 bits before the 1 is added, so the largest int32 does not overflow.
std::string outcomeEvent(int32_t levelIndex, const char* suffix) {
    return fmt::format("fps_lvl{}{}", int64_t{levelIndex} + 1, suffix);
}

std::vector<std::string> environmentNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kLevelCount; ++i)
        names.push_back(environmentFieldName(i));
    return names;
}

std::vector<std::string> enemyGroupNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kLevelCount; ++i)
        names.push_back(enemyGroupFieldName(i));
    return names;
}

// One flat list, level after level, with both numbers in a name counted from 1.
// releaseReinforcements() finds an enemy again by the level's offset plus its number, so this
// order and reinforcementOffset() have to agree.
std::vector<std::string> reinforcementNames() {
    std::vector<std::string> names;
    for (int index = 0; index < kLevelCount; ++index)
        for (int enemy = 1; enemy <= kReinforcements[index].enemyCount(); ++enemy)
            names.push_back(reinforcementFieldName(index + 1, enemy));
    return names;
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    label->text = text;
}

// The loss-panel twins of the win-panel texts are optional: filled when the scene has them.
void setTextIfPresent(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto target = label.lock()) target->text = text;
}

services::AllAdsSettings& ads() {
    return *services::AllAdsSettings::Instance;
}

}  // namespace

ENGINE_REFLECT(GameManager) {
    using G = GameManager;
    r.field("instance", &G::instance)
        .field("headshot", &G::headshot)
        .field("garnede", &G::garnede)
        .field("health", &G::health)
        .field("autofire", &G::autofire);
    r.field("PausePanel", &G::PausePanel)
        .field("WinPanel", &G::WinPanel)
        .field("LosePanel", &G::LosePanel)
        .field("TimeUpPanel", &G::TimeUpPanel)
        .field("UICanvesOne", &G::UICanvesOne)
        .field("StarOne", &G::StarOne)
        .field("StarTwo", &G::StarTwo)
        .field("StarThree", &G::StarThree)
        .field("LStarOne", &G::LStarOne)
        .field("LStarTwo", &G::LStarTwo)
        .field("LStarThree", &G::LStarThree)
        .field("Gernadetext", &G::Gernadetext)
        .field("ClickSound", &G::ClickSound)
        .field("HeadShotSound", &G::HeadShotSound)
        .field("headshot_sticker", &G::headshot_sticker)
        .field("kill_stiker", &G::kill_stiker)
        .field("HealthBar", &G::HealthBar)
        .field("Checkmark", &G::Checkmark)
        .field("FireOne", &G::FireOne)
        .field("FireTwo", &G::FireTwo)
        .field("enemyKilled", &G::enemyKilled)
        .field("EnemyKilledNumer", &G::EnemyKilledNumer)
        .field("EnemykillNumbershowinwinpanel", &G::EnemykillNumbershowinwinpanel)
        .field("EnemykillNumbershowinLosepanel", &G::EnemykillNumbershowinLosepanel)
        .field("EnemykilledCurrencyScore", &G::EnemykilledCurrencyScore)
        .field("EnemyCashkill", &G::EnemyCashkill)
        .field("EnemyDieCurrencySave", &G::EnemyDieCurrencySave)
        .field("EnemyDieCurrencyShowinWinPanel", &G::EnemyDieCurrencyShowinWinPanel)
        .field("EnemyDieCurrencyShowinLosePanel", &G::EnemyDieCurrencyShowinLosePanel)
        .field("HShotCount", &G::HShotCount)
        .field("HeadShotCount", &G::HeadShotCount)
        .field("HeadShotCountShowinWinPanel", &G::HeadShotCountShowinWinPanel)
        .field("HeadShotCountShowinLosePanel", &G::HeadShotCountShowinLosePanel)
        .field("NotEnoughCash", &G::NotEnoughCash)
        .field("NotEnoughCash_health", &G::NotEnoughCash_health)
        .field("PlayerOne", &G::PlayerOne);
    r.array("levelEnvironments", &G::levelEnvironments, environmentNames())
        .array("enemyGroups", &G::enemyGroups, enemyGroupNames())
        .array("reinforcements", &G::reinforcements, reinforcementNames());
    r.field("MusicOn", &G::MusicOn)
        .field("MusicOff", &G::MusicOff)
        .field("SoundOn", &G::SoundOn)
        .field("SoundOff", &G::SoundOff)
        .field("ASHOOTSoundOn", &G::ASHOOTSoundOn)
        .field("ASHOOTSoundOff", &G::ASHOOTSoundOff);

    r.method("AddEnemyScore", &G::AddEnemyScore)
        .method("HeadShotCountScore", &G::HeadShotCountScore)
        .method("WinpnaelDelay", &G::WinpnaelDelay)
        .method("StarsDelay", &G::StarsDelay)
        .method("Win", &G::Win)
        .method("WinTimeDelay", &G::WinTimeDelay)
        .method("ShowingStarinWinPanel", &G::ShowingStarinWinPanel)
        .method("Lose", &G::Lose)
        .method("LosePanelStarsDelay", &G::LosePanelStarsDelay)
        .method("LoseDelay", &G::LoseDelay)
        .method("ShowingStarinLosePanel", &G::ShowingStarinLosePanel)
        .method("TimeEnd", &G::TimeEnd);
    r.method("Pause", &G::Pause)
        .method("Resume", &G::Resume)
        .method("Home", &G::Home)
        .method("Restart", &G::Restart)
        .method("Retry", &G::Retry)
        .method("NextLevelLoad", &G::NextLevelLoad)
        .method("AutoShoot", &G::AutoShoot)
        .method("sound_on_off", &G::sound_on_off)
        .method("CSound", &G::CSound)
        .method("all_link_click", &G::all_link_click)
        .method("watchvideo_garnade", &G::watchvideo_garnade)
        .method("watchvideo_health", &G::watchvideo_health);
    r.method("killed_stiker", &G::killed_stiker)
        .method("enemy_killed", &G::enemy_killed)
        .method("kill_stiker_hide", &G::kill_stiker_hide)
        .method("HShotSound", &G::HShotSound)
        .method("headshot_stiker_hide", &G::headshot_stiker_hide);
}

// ---------------------------------------------------------------------------------------
// Set-up

void GameManager::Awake() {
    KitReports::listen(engine::world().events());
    auto& prefs = engine::prefs();
    instance = std::static_pointer_cast<GameManager>(shared_from_this());
    // The running total starts from the saved cash and is written back whole by AddEnemyScore(),
    // so both must change together, as they do in spendCash().
    EnemykilledCurrencyScore = prefs.GetInt(state::keys::Cash);
    enemyKilled = 0;
    // BuyDefault marks that the defaults were written. It is set in the same pass, so a player who
    // turns auto-fire off later keeps that choice at the next Awake. This has to run before
    // applyAutoFireSetting(), which reads the key.
    if (prefs.GetInt(state::keys::BuyDefault) == 0) {
        // A new player starts with auto-fire on.
        prefs.SetInt(state::keys::BuyDefault, 1);
        prefs.SetInt(state::keys::AutoFire, 1);
    }
    // The flag is static and so outlasts a scene: left true by a head shot just before a reload,
    // it could keep the kill sticker away in the new level.
    headshot = false;
    applyAutoFireSetting();
    int32_t levelIndex = prefs.GetInt(state::keys::Level);
    if (isLevelIndex(levelIndex)) showLevel(levelIndex);
}

// Brings the static switch, the check mark and the two fire buttons in line with the saved
// setting: the buttons are shown when auto-fire is off and hidden when it is on. AutoShoot() sets
// the same objects when the player toggles it, so the two have to be kept alike.
void GameManager::applyAutoFireSetting() {
    switch (engine::prefs().GetInt(state::keys::AutoFire)) {
        case 1:
            autofire = true;
            Checkmark->SetActive(true);
            FireOne->SetActive(false);
            FireTwo->SetActive(false);
            break;
        case 0:
            autofire = false;
            Checkmark->SetActive(false);
            FireOne->SetActive(true);
            FireTwo->SetActive(true);
            break;
        default:
            break;  // an unknown setting leaves the controls as they are
    }
}

void GameManager::showLevel(int levelIndex) {
    PlayerOne->SetActive(true);
    const PlayerSpot& spot = kPlayerSpots[levelIndex];
    if (spot.moves) PlayerOne->setPosition(spot.position);
    if (spot.turnDegrees != 0) PlayerOne->rotateLocalY(spot.turnDegrees);
    // Every environment and group is set explicitly, whatever the scene gave it.
    for (int i = 0; i < kLevelCount; ++i)
        levelEnvironments[i]->SetActive(i == levelIndex);
    for (int i = 0; i < kLevelCount; ++i)
        enemyGroups[i]->SetActive(i == levelIndex);
}

void GameManager::Start() {
    // Both flags are static, so a reward asked for before a scene change would otherwise still be
    // pending here and could be paid out in the new level.
    health = false;
    garnede = false;
    ads().HideRectBannerAd();  // the menu may have left it on screen
}

// ---------------------------------------------------------------------------------------
// Every frame

void GameManager::Update() {
    HealthBar->setValue(shooter::PlayerVitals::instanceHitPoints());
    refreshCounters();
    setText(Gernadetext, std::to_string(shooter::WeaponRack::instanceGrenadeAmmo()));
    refreshToggleIcons();
    releaseReinforcements();
}

// The labels are rewritten from the fields on every call, so code that changes a count need not
// touch a label. The texts of the win and loss panels are filled whether or not their panels are
// shown.
void GameManager::refreshCounters() {
    std::string kills = std::to_string(enemyKilled);
    setText(EnemyKilledNumer, kills);
    setText(EnemykillNumbershowinwinpanel, kills);
    setTextIfPresent(EnemykillNumbershowinLosepanel, kills);
    std::string cash = std::to_string(EnemykilledCurrencyScore);
    setText(EnemyDieCurrencySave, cash);
    setText(EnemyDieCurrencyShowinWinPanel, cash);
    setTextIfPresent(EnemyDieCurrencyShowinLosePanel, cash);
    std::string headShots = std::to_string(HShotCount);
    setText(HeadShotCount, headShots);
    setText(HeadShotCountShowinWinPanel, headShots);
    setTextIfPresent(HeadShotCountShowinLosePanel, headShots);
}

void GameManager::refreshToggleIcons() {
    services::MuteToggle::showIcons(state::keys::MutedMusic, MusicOn, MusicOff);
    services::MuteToggle::showIcons(state::keys::Muted, SoundOn, SoundOff);
    services::MuteToggle::showIcons(state::keys::WeaponSoundMuted, ASHOOTSoundOn, ASHOOTSoundOff);
}

void GameManager::releaseReinforcements() {
    int32_t levelIndex = engine::prefs().GetInt(state::keys::Level);
    // The first level, index 0, releases no reinforcements, and an index past the table would read
    // outside kReinforcements.
    if (levelIndex < 1 || levelIndex >= kLevelCount) return;
    const ReinforcementRow& row = kReinforcements[levelIndex];
    // Start of this level's enemies in the flat array. Enemy numbers count from 1, so with an
    // offset of 10, enemies 1 to 3 are reinforcements[10] to [12].
    int offset = reinforcementOffset(levelIndex);
    // Equality only: a count that jumps over a step never releases that step.
    for (int s = 0; s < row.stepCount(); ++s) {
        const ReinforcementStep& step = row.steps[s];
        if (enemyKilled != step.killCount) continue;
        for (int enemy = step.firstEnemy; enemy <= step.lastEnemy; ++enemy)
            reinforcements[offset + enemy - 1]->SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------
// Score and outcome

void GameManager::AddEnemyScore() {
    EnemykilledCurrencyScore = state::Wallet::add(EnemykilledCurrencyScore, kCashPerKill);
    // Saved at each kill, so cash already earned is kept if the level is lost or left.
    engine::prefs().SetInt(state::keys::Cash, EnemykilledCurrencyScore);
}

// Every kill asks for the sticker and earns cash; only a counted one goes on to switch off its
// marker and move the level towards its target. With a target of 10 the tenth counted kill starts
// the win, and an eleventh only raises the count.
void GameManager::enemyDied(const shooter::EnemyKilled& kill) {
    killed_stiker();
    AddEnemyScore();
    if (!kill.counted) return;
    if (auto marker = kill.marker.lock()) marker->SwitchOff();
    int32_t levelIndex = engine::prefs().GetInt(state::keys::Level);
    // A level index outside the table cannot be won by kills.
    if (!isLevelIndex(levelIndex)) return;
    if (enemyKilled < INT32_MAX) ++enemyKilled;
    // Equality: only the kill that reaches the target starts the win, later ones count on.
    if (enemyKilled == kKillTargets[levelIndex]) {
        WinpnaelDelay();
        StarsDelay();
    }
}

void GameManager::headShotMade() {
    HeadShotCountScore();
    HShotSound();
}

void GameManager::playerDown() {
    Lose();
    LosePanelStarsDelay();
}

void GameManager::showCashSign(const shooter::TopUpSign& sign) {
    if (sign.sign == shooter::CashSign::Cover)
        EnemyCashkill->SetActive(sign.shown);
    else if (sign.offer == shooter::TopUp::Health)
        NotEnoughCash_health->SetActive(sign.shown);
    else
        NotEnoughCash->SetActive(sign.shown);
}

// The price comes off the saved cash and the running total alike. AddEnemyScore() saves the
// running total, so if only the preference changed, the next kill would bring the spent cash back:
// with 500 in both and a price of 200, both have to stand at 300.
void GameManager::spendCash(int32_t price) {
    auto& prefs = engine::prefs();
    prefs.SetInt(state::keys::Cash,
                 state::Wallet::subtract(prefs.GetInt(state::keys::Cash), price));
    EnemykilledCurrencyScore = state::Wallet::subtract(EnemykilledCurrencyScore, price);
}

void GameManager::HeadShotCountScore() {
    HShotCount = state::Wallet::add(HShotCount, 1);
}

// Only hides the canvas and the time-up panel and lowers the timer's running flag now; Win() and
// WinTimeDelay() come later through Invoke, each after its own delay.
void GameManager::WinpnaelDelay() {
    UICanvesOne->SetActive(false);
    TimeUpPanel->SetActive(false);
    Timer::timerIsRunning = false;
    Invoke("Win", kWinPanelDelay);
    Invoke("WinTimeDelay", kWinTimeScaleReset);
}

void GameManager::StarsDelay() {
    Invoke("ShowingStarinWinPanel", kWinStarDelay);
}

void GameManager::Win() {
    WinPanel->SetActive(true);
    auto& prefs = engine::prefs();
    int32_t levelIndex = prefs.GetInt(state::keys::Level);
    // With 3 stored, winning index 3 or a higher one stores 4, while winning index 1 again changes
    // nothing.
    int32_t unlocked = prefs.GetInt(state::keys::UnlockLevel);
    // Only a win at or past the frontier opens one more level, never several.
    if (levelIndex >= unlocked)
        prefs.SetInt(state::keys::UnlockLevel, state::Wallet::add(unlocked, 1));
    askForEndOfRunAds();
    services::Analytics::LogEvent(outcomeEvent(levelIndex, "_win"));
}

void GameManager::WinTimeDelay() {
    engine::world().setTimeScale(1);  // undoes the kit's slow motion of the final kill, too
}

void GameManager::ShowingStarinWinPanel() {
    showStars(StarOne, StarTwo, StarThree);
}

// Pays the reward that watchvideo_health() or watchvideo_garnade() asked for. The flag goes down
// before the reward is given, so a second call without a new request gives nothing.
void GameManager::rewardWatchedVideo() {
    if (health) {
        health = false;
        shooter::PlayerVitals::instance->after_buying_health();
    }
    if (garnede) {
        garnede = false;
        shooter::WeaponRack::instance->after_wactch_video_garnade();
    }
}

// The loss panel opens at once, unlike the win panel, and LoseDelay() stops the game a moment
// later. The stars are scheduled apart, by LosePanelStarsDelay(), so a caller has to make both
// calls, as playerDown() does.
void GameManager::Lose() {
    LosePanel->SetActive(true);
    UICanvesOne->SetActive(false);
    TimeUpPanel->SetActive(false);
    Invoke("LoseDelay", kLossFreezeDelay);
    askForEndOfRunAds();
    int32_t levelIndex = engine::prefs().GetInt(state::keys::Level);
    services::Analytics::LogEvent(outcomeEvent(levelIndex, "_loose"));
}

void GameManager::LosePanelStarsDelay() {
    Invoke("ShowingStarinLosePanel", kLossStarDelay);
}

void GameManager::LoseDelay() {
    engine::world().setTimeScale(0);
}

void GameManager::ShowingStarinLosePanel() {
    engine::log().info("stars_show");
    showStars(LStarOne, LStarTwo, LStarThree);
}

void GameManager::TimeEnd() {
    TimeUpPanel->SetActive(true);
    UICanvesOne->SetActive(false);
}

// The first threshold reached from the top decides, so the constants have to fall from three stars
// to none. A value that is not a number fails every comparison, the one with < as well, and comes
// to the last return.
int GameManager::starsFor(float hitPoints) {
    if (hitPoints >= kThreeStarHitPoints) return 3;
    if (hitPoints >= kTwoStarHitPoints) return 2;
    if (hitPoints >= kOneStarHitPoints) return 1;
    if (hitPoints >= kNoStarHitPoints) return 0;
    if (hitPoints < kNoStarHitPoints) return 1;  // a dead player still earns one
    return 0;                                    // not a number
}

void GameManager::showStars(ObjectRef& one, ObjectRef& two, ObjectRef& three) {
    // Stars are only ever shown, never hidden.
    int stars = starsFor(shooter::PlayerVitals::instanceHitPoints());
    if (stars >= 1) one->SetActive(true);
    if (stars >= 2) two->SetActive(true);
    if (stars >= 3) three->SetActive(true);
}

void GameManager::askForEndOfRunAds() {
    ads().ShowInterstitialThanKestrelAd();
    ads().ShowRectBannerAd(kRectBannerPosition);
}

// ---------------------------------------------------------------------------------------
// Buttons

void GameManager::Pause() {
    PausePanel->SetActive(true);
    UICanvesOne->SetActive(false);
    engine::world().setTimeScale(0);
    ads().ShowInterstitialThanKestrelAd();
    ads().ShowRectBannerAd(kRectBannerPosition);
}

// Takes back the panel, canvas, time scale and banner that Pause() set, so a step added there
// needs its opposite here.
void GameManager::Resume() {
    PausePanel->SetActive(false);
    UICanvesOne->SetActive(true);
    engine::world().setTimeScale(1);
    ads().HideRectBannerAd();
}

void GameManager::Home() {
    ads().HideBannerAd();
    ads().HideRectBannerAd();
    engine::world().LoadScene(state::scenes::MainMenu);
}

void GameManager::Restart() {
    engine::world().LoadScene(state::scenes::GamePlay);
}

void GameManager::Retry() {
    engine::world().LoadScene(state::scenes::GamePlay);
}

void GameManager::NextLevelLoad() {
    int32_t levelIndex = engine::prefs().GetInt(state::keys::Level);
    if (levelIndex >= kLevelCount - 1) {
        // There is no level after the last one: back to the menu, the choice left as it is.
        Home();
        return;
    }
    // Has to be saved before the load, since Awake() in the new scene reads the key to choose what
    // to show.
    engine::prefs().SetInt(state::keys::Level, levelIndex + 1);
    engine::world().LoadScene(state::scenes::GamePlay);
}

// Flips the setting from the saved value, not from autofire, and changes buttons, check mark,
// switch and key together. The key has to be written too, or the next Awake() would put the old
// setting back.
void GameManager::AutoShoot() {
    auto& prefs = engine::prefs();
    switch (prefs.GetInt(state::keys::AutoFire)) {
        case 0:
            FireOne->SetActive(false);
            FireTwo->SetActive(false);
            Checkmark->SetActive(true);
            autofire = true;
            prefs.SetInt(state::keys::AutoFire, 1);
            break;
        case 1:
            FireOne->SetActive(true);
            FireTwo->SetActive(true);
            Checkmark->SetActive(false);
            autofire = false;
            prefs.SetInt(state::keys::AutoFire, 0);
            break;
        default:
            break;  // an unknown setting is left alone
    }
}

void GameManager::sound_on_off() {
    services::SoundManager::Instance().MutePressed();
}

void GameManager::CSound() {
    if (engine::prefs().GetInt(state::keys::MutedMusic) == 0) ClickSound->Play();
}

void GameManager::all_link_click(const std::string& link) {
    engine::world().os().OpenURL(link);
}

void GameManager::watchvideo_garnade() {
    // One flag goes up and the other down, so a request left unpaid by an earlier video is not
    // paid along with this one; rewardWatchedVideo() would otherwise give both.
    health = false;
    garnede = true;
    ads().ShowKestrelRewardedVideo();
}

void GameManager::watchvideo_health() {
    health = true;
    garnede = false;
    ads().ShowKestrelRewardedVideo();
}

// ---------------------------------------------------------------------------------------
// Kill and head-shot feedback

void GameManager::killed_stiker() {
    // Decided a moment later, so a head shot of the same hit can claim the kill.
    Invoke("enemy_killed", kKillStickerDelay);
}

// Runs kKillStickerDelay after the kill, so a head shot reported just before or just after it has
// set the flag by now. The hide is scheduled in either case; with no sticker shown it changes
// nothing.
void GameManager::enemy_killed() {
    if (!headshot) kill_stiker->SetActive(true);
    Invoke("kill_stiker_hide", kStickerTime);
}

void GameManager::kill_stiker_hide() {
    kill_stiker->SetActive(false);
}

// The flag goes up with the head-shot sticker and comes down with it after kStickerTime; kill
// stickers that fall due in between are left out. Both are set even when muted, as only the sound
// depends on the preference.
void GameManager::HShotSound() {
    headshot = true;
    headshot_sticker->SetActive(true);
    Invoke("headshot_stiker_hide", kStickerTime);
    if (engine::prefs().GetInt(state::keys::MutedMusic) == 0) HeadShotSound->Play();
}

void GameManager::headshot_stiker_hide() {
    headshot_sticker->SetActive(false);
    headshot = false;
}

}  // namespace level
