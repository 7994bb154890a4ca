#pragma once

#include <string>

#include "engine/Component.h"

namespace level {

// One of the level run's figures on the label of its own object, every frame, for a panel
// that has no fields of the level controller's own (the time-up panel): "kills", "cash" or
// "headShots". Another name leaves the label as the scene gave it.
class RunFigure : public engine::Component {
    ENGINE_COMPONENT(RunFigure)
public:
    std::string figure;

    void Update() override;
};

}  // namespace level
