#pragma once

#include <span>
#include <string_view>

#include "shooter/ShooterEvents.h"

namespace engine {
class GameObject;
}

namespace shooter {

// A kind of enemy, declared once in the kinds' table: the tag its scene object carries (the
// scene generator's template gives it, with the kind's zones and sounds), what a shot strikes
// on it, and the model the window draws it as.
struct EnemyKind {
    std::string_view tag;
    Surface struck;  // Flesh: a puff of red and a body's thud; Metal: sparks and a ring
    // The content's name for its model. A figure is posed from the enemy's state and fills
    // its body and head zones (the soldier); any other model is rigid, drawn in its body zone.
    std::string_view model;
    bool figure;
};

// The kind of an enemy by its object; a soldier for none, or for a tag not in the table.
const EnemyKind& enemyKindOf(const engine::GameObject* enemy);
// Every kind, the soldier first.
std::span<const EnemyKind> enemyKinds();

}  // namespace shooter
