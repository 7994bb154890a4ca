#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace level {

// An offer over the level keeps the clicks off what is behind it with shades; while `panel`
// (the time-up panel, which the level runs on under) is shown, the offer's top and bottom
// shades step aside, so that the panel's title, figures and buttons stay readable and
// pressable beside the offer's card. Runs every frame the offer is up, at any time scale.
class CoversAside : public engine::Component {
    ENGINE_COMPONENT(CoversAside)
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> topCover;
    engine::Ref<engine::GameObject> bottomCover;

    void OnEnable() override { follow(); }  // from the moment the offer opens
    void Update() override { follow(); }

private:
    void follow();
};

}  // namespace level
