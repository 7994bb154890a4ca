/*
 * Copies the saved cash to the Text on the same object each frame; without a Text it does nothing.
 */
#include "level/CashLabel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "state/PrefKeys.h"

namespace level {

ENGINE_REFLECT(CashLabel) {}

void CashLabel::Update() {
    if (auto* label = gameObject().GetComponent<engine::Text>())
        label->text = std::to_string(engine::prefs().GetInt(state::keys::Cash));
}

}  // namespace level
