/*
 * Reads the saved best again every frame and shows that many leading children: 2 shows children 0
 * and 1, 0 hides all.
 */
#include "menu/LevelStars.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/PrefKeys.h"

namespace menu {

ENGINE_REFLECT(LevelStars) {
    r.field("levelIndex", &LevelStars::levelIndex);
}

void LevelStars::Update() {
    int best = engine::prefs().GetInt(state::bestStarsKey(levelIndex));
    const auto& stars = gameObject().children();
    for (size_t i = 0; i < stars.size(); ++i)
        stars[i]->SetActive(static_cast<int>(i) < best);
}

}  // namespace menu
