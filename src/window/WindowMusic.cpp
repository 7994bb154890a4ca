#include "window/WindowMusic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SdlAudio.h"
#include "engine/Engine.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "level/LevelData.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"

namespace window {

namespace {
constexpr float kQuietestBed = 0.1f;  // with no kill yet
constexpr float kBedRise = 1.2f;      // the bed swells late, as the end comes near

bool live(const engine::Ref<engine::GameObject>& ref) {
    auto object = ref.lock();
    return object && object->activeInHierarchy();
}
}  // namespace

float WindowMusic::tensionFor(int32_t kills, int32_t target) {
    if (target <= 0) return kQuietestBed;
    float share = std::clamp(static_cast<float>(kills) / static_cast<float>(target), 0.0f, 1.0f);
    return kQuietestBed + (1 - kQuietestBed) * std::pow(share, kBedRise);
}

void WindowMusic::onSceneChange() {
    winUp_ = lossUp_ = false;
}

void WindowMusic::follow(engine::Engine& engine, audio::SdlAudio& audio) {
    auto level = level::GameManager::instance.lock();
    if (engine.activeScene() != state::scenes::GamePlay || !level) {
        audio.setMusicPiece("music");
        audio.setMusicLayer("", 0);
        return;
    }
    int32_t index = engine.prefs().GetInt(state::keys::Level);
    bool known = index >= 0 && index < level::kLevelCount;
    // The place's own air; a level beyond the table hears the first place's.
    audio.setMusicPiece(std::string("ambience_") +
                        level::kLevelThemes[known ? static_cast<size_t>(index) : 0]);
    int32_t target = index >= 0 && index < static_cast<int32_t>(level::kKillTargets.size())
                         ? level::kKillTargets[static_cast<size_t>(index)]
                         : 0;
    bool winUp = live(level->WinPanel), lossUp = live(level->LosePanel);
    // Once the target is reached the bed has done its work: the sting takes over.
    bool over = winUp || lossUp || (target > 0 && level->enemyKilled >= target);
    audio.setMusicLayer("music_tension", over ? 0.0f : tensionFor(level->enemyKilled, target));
    if (winUp && !winUp_) audio.playSting("sting_win");
    if (lossUp && !lossUp_) audio.playSting("sting_loss");
    winUp_ = winUp;
    lossUp_ = lossUp;
}

}  // namespace window
