#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "engine/UiRect.h"
#include "render/Rgba.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}  // namespace engine

namespace render {

// The UI's reference resolution; the layout scales it to the window and keeps its aspect.
inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

// Where the reference canvas sits in a window: scaled to fit, centred, bars beside it.
struct Letterbox {
    Rect view;  // window pixels
    float scale = 1;

    static Letterbox fit(int windowWidth, int windowHeight);
    Rect toWindow(const Rect& reference) const;
    Point toReference(float windowX, float windowY) const;
};

enum class ButtonLook { None, Normal, Hover, Pressed, Disabled };

// One live UI element as it is to be drawn, copied out of the scene so that drawing reads
// nothing of the game.
struct UiItem {
    std::weak_ptr<engine::GameObject> object;
    Rect rect;  // reference units
    bool hasImage = false;
    Rgba imageColour;
    std::string sprite;
    bool hasText = false;
    std::string text;
    Rgba textColour;
    int fontSize = 24;
    engine::TextAlign align = engine::TextAlign::Centre;
    bool hasSlider = false;
    float sliderFraction = 0;
    ButtonLook button = ButtonLook::None;
    // How the object's turn shows on screen: a spin about the view's axis turns the
    // picture, a turn about the upright axis narrows it, like a gun on a turntable.
    bool turned = false;
    float axes[4] = {1, 0, 0, 1};
};

// A live button's rectangle, in draw order; the last one under the pointer is on top. A
// screen's backing is one too, without a button: it keeps clicks off what lies behind.
struct UiHitBox {
    Rect rect;
    std::weak_ptr<engine::Button> button;
    bool pressable = false;
    size_t item = 0;  // its entry in the frame's items
};

struct UiPointer {
    Point position{-1, -1};  // reference units
    bool held = false;
    std::weak_ptr<engine::Button> pressStartedOn;
};

struct UiFrame {
    std::vector<UiItem> items;
    std::vector<UiHitBox> hitBoxes;

    // The topmost live button under a point, pressable or not (a disabled button still
    // covers what lies below it).
    const UiHitBox* topmostAt(Point reference) const;
};

// An element's rectangle from its anchor, offset and size within its parent's. The
// element's own point that matches the anchor (its top-left corner for `top-left`, its
// centre for `centre`, ...) sits at the anchor point moved by x and y; `stretch` fills the
// parent less a margin of x at each side and y at top and bottom.
Rect placeRect(const engine::UiRect& layout, const Rect& parent);

// Every live UI element of the scene, in drawing order: scene order, except that among
// siblings the one shown last comes last.
UiFrame layoutUi(const engine::Engine& engine, const UiPointer& pointer);

}  // namespace render
