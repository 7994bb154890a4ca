#pragma once

#include "engine/Component.h"

namespace level {

// Keeps the most stars the win panel has shown for the level being played, so that the
// level selection can show them: once the win stars are up, a better count is saved.
class BestStars : public engine::Component {
    ENGINE_COMPONENT(BestStars)
public:
    void Update() override;
};

}  // namespace level
