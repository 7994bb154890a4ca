#pragma once

#include <memory>
#include <string>

#include "render/FrameData.h"
#include "window/WindowFrameGatherer.h"

namespace engine {
class Button;
}

namespace window {

// The menus with a controller: the d-pad moves a focus from button to button, the nearest
// one that way on screen, and A presses the one in focus. A frame round it shows where the
// focus is, from the first d-pad press until the mouse is used again. The window's own
// buttons among the game's (the settings sheet's way in) take the focus as theirs do.
class WindowPadFocus {
public:
    // What A pressed: a button of the game, or one of the window's own, by its item's name.
    struct Pressed {
        std::shared_ptr<engine::Button> button;
        std::string windowItem;
    };
    // `dx`, `dy`: the d-pad's presses this frame. `ui` and `targets` are what the player
    // saw. What to press, when A was pressed on a button that takes presses.
    Pressed apply(int dx, int dy, bool press, const render::UiFrame& ui, const UiTargets& targets);
    // The mouse moved or clicked: the frame goes until the d-pad is pressed again.
    void hide() { shown_ = false; }
    bool shown() const { return shown_; }
    // The frame round the focused button, over the UI just gathered.
    void addTo(render::UiFrame& ui, const UiTargets& targets) const;
    // The focus frame round a rect: the settings sheet draws its own focus with it.
    static render::UiItem frameAround(const render::Rect& rect);

    // Reference units; clear of the button, so that it shows on any button colour.
    static constexpr float kFrameWidth = 4;
    static constexpr float kFrameGap = 4;
    static constexpr render::Rgba kFrameColour{1, 1, 1, 1};

private:
    // Indices of `ui.hitBoxes`, or -1.
    int focusedIndex(const render::UiFrame& ui, const UiTargets& targets) const;
    void focusOn(int box, const render::UiFrame& ui, const UiTargets& targets);
    static bool reachable(const render::UiFrame& ui, size_t box);
    static int first(const render::UiFrame& ui);
    static int nearestToward(const render::UiFrame& ui, size_t from, int dx, int dy);

    std::weak_ptr<engine::Button> focused_;
    std::string focusedWindowItem_;  // or the window's own button in focus, by name
    bool shown_ = false;
};

}  // namespace window
