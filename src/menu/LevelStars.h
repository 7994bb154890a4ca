#pragma once

#include "engine/Component.h"

namespace menu {

// The best stars won on one level, on its level button: of its object's children (the
// star pictures) as many are shown as the level's saved best.
class LevelStars : public engine::Component {
    ENGINE_COMPONENT(LevelStars)
public:
    int levelIndex = 0;

    void Update() override;
};

}  // namespace menu
