/*
 * Checks each frame for a visible win panel, counts its active stars and raises the level's saved
 * best when the count beats it.
 */
#include "level/BestStars.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/GameManager.h"
#include "state/PrefKeys.h"

namespace level {

ENGINE_REFLECT(BestStars) {}

void BestStars::Update() {
    auto level = GameManager::instance.lock();
    if (!level) return;
    auto panel = level->WinPanel.lock();
    if (!panel || !panel->activeInHierarchy()) return;
    int shown = 0;
    for (const auto* star : {&level->StarOne, &level->StarTwo, &level->StarThree})
        if (auto object = star->lock(); object && object->activeSelf()) ++shown;
    auto& prefs = engine::prefs();
    int32_t levelIndex = prefs.GetInt(state::keys::Level);
    if (shown == 0 || levelIndex < 0 || levelIndex >= state::kLevelCount) return;
    std::string key = state::bestStarsKey(levelIndex);
    // Strictly greater, so an equal count isn't written again each frame: with 2 saved, 3 is
    // stored once.
    if (shown > prefs.GetInt(key)) prefs.SetInt(key, shown);
}

}  // namespace level
