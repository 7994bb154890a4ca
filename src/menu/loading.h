#pragma once

#include "engine/Component.h"
#include "engine/Text.h"

namespace menu {

// The boot screen: counts a percentage label up in game time, then opens the main menu.
class loading : public engine::Component {
    ENGINE_COMPONENT(loading)
public:
    engine::Ref<engine::Text> numbar;

    void Awake() override;
    void loadingnum();

private:
    static constexpr double kStepSeconds = 0.03;
    static constexpr int kLastShownStep = 99;

    int32_t num = 0;
};

}  // namespace menu
