/*
 * Copies one counter of the current level controller, picked by name, into the text on the
 * component's own object each frame.
 */
#include "level/RunFigure.h"

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "level/GameManager.h"

namespace level {

ENGINE_REFLECT(RunFigure) {
    r.field("figure", &RunFigure::figure);
}

namespace {
bool figureOf(const GameManager& level, const std::string& name, int32_t& value) {
    if (name == "kills")
        value = level.enemyKilled;
    else if (name == "cash")
        value = level.EnemykilledCurrencyScore;
    else if (name == "headShots")
        value = level.HShotCount;
    else
        return false;
    return true;
}
}  // namespace

void RunFigure::Update() {
    auto level = GameManager::instance.lock();
    auto* label = gameObject().GetComponent<engine::Text>();
    int32_t value = 0;
    // Tested left to right, so figureOf only gets a live controller, and a missing one skips the
    // frame quietly. With enemyKilled at 7, "kills" writes "7".
    if (level && label && figureOf(*level, figure, value)) label->text = std::to_string(value);
}

}  // namespace level
