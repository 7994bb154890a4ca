#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace shooter {

// The player's fade overlay: raises its opacity to a colour over a time of game time.
class ScreenFade : public engine::Component {
    ENGINE_COMPONENT(ScreenFade)
public:
    static constexpr double kHideDelay = 1.0;  // overlay kept this long after the fade
    // The fade is complete in the frame whose game time reaches its length, as a delayed
    // call of that length would be.
    static constexpr double kCompleteTolerance = 1e-9;

    engine::Ref<engine::GameObject> fadeOverlay;

    void FadeOut(engine::Colour colour, double length);
    void HideOverlay();
    bool fading() const { return fading_; }
    float opacity() const { return opacity_; }

    void Update() override;

private:
    void setOpacity(float opacity);
    void fadeComplete();
    engine::Colour colour_;
    double length_ = 0;
    double elapsed_ = 0;
    float opacity_ = 0;
    bool fading_ = false;
};

}  // namespace shooter
