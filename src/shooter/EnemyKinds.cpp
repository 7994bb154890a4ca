#include "shooter/EnemyKinds.h"

#include <array>

#include "engine/GameObject.h"

namespace shooter {

namespace {

// The first row is the kind of an enemy the table does not know.
constexpr std::array kKinds = {
    EnemyKind{"Flesh", Surface::Flesh, "soldier", true},
    EnemyKind{"Drone", Surface::Metal, "drone", false},
};

}  // namespace

const EnemyKind& enemyKindOf(const engine::GameObject* enemy) {
    if (enemy)
        for (const EnemyKind& kind : kKinds)
            if (enemy->tag == kind.tag) return kind;
    return kKinds.front();
}

std::span<const EnemyKind> enemyKinds() {
    return kKinds;
}

}  // namespace shooter
