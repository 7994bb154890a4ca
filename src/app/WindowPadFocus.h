#pragma once

#include <memory>

#include "app/WindowFrameGatherer.h"
#include "render/FrameData.h"

namespace engine {
class Button;
}

namespace app {

// The menus with a controller: the d-pad moves a focus from button to button, the nearest
// one that way on screen, and A presses the one in focus. A frame round it shows where the
// focus is, from the first d-pad press until the mouse is used again.
class WindowPadFocus {
public:
    // `dx`, `dy`: the d-pad's presses this frame. `ui` and `targets` are what the player
    // saw. The button to press, when A was pressed on one that takes presses.
    std::shared_ptr<engine::Button> apply(int dx, int dy, bool press, const render::UiFrame& ui,
                                          const UiTargets& targets);
    // The mouse moved or clicked: the frame goes until the d-pad is pressed again.
    void hide() { shown_ = false; }
    bool shown() const { return shown_; }
    // The frame round the focused button, over the UI just gathered.
    void addTo(render::UiFrame& ui, const UiTargets& targets) const;

    // Reference units; clear of the button, so that it shows on any button colour.
    static constexpr float kFrameWidth = 4;
    static constexpr float kFrameGap = 4;
    static constexpr render::Rgba kFrameColour{1, 1, 1, 1};

private:
    // Indices of `ui.hitBoxes`, or -1.
    static int indexOf(const engine::Button* button, const render::UiFrame& ui,
                       const UiTargets& targets);
    static bool reachable(const render::UiFrame& ui, size_t box);
    static int first(const render::UiFrame& ui);
    static int nearestToward(const render::UiFrame& ui, size_t from, int dx, int dy);

    std::weak_ptr<engine::Button> focused_;
    bool shown_ = false;
};

}  // namespace app
