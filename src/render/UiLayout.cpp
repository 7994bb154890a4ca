#include "render/UiLayout.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Slider.h"

namespace render {

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    Letterbox box;
    float w = static_cast<float>(std::max(windowWidth, 1));
    float h = static_cast<float>(std::max(windowHeight, 1));
    box.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    float viewW = kReferenceWidth * box.scale, viewH = kReferenceHeight * box.scale;
    box.view = {(w - viewW) / 2, (h - viewH) / 2, viewW, viewH};
    return box;
}

Rect Letterbox::toWindow(const Rect& reference) const {
    return {view.x + reference.x * scale, view.y + reference.y * scale, reference.w * scale,
            reference.h * scale};
}

Point Letterbox::toReference(float windowX, float windowY) const {
    return {(windowX - view.x) / scale, (windowY - view.y) / scale};
}

const UiHitBox* UiFrame::topmostAt(Point reference) const {
    for (auto it = hitBoxes.rbegin(); it != hitBoxes.rend(); ++it)
        if (it->rect.contains(reference.x, reference.y)) return &*it;
    return nullptr;
}

Rect placeRect(const engine::UiRect& layout, const Rect& parent) {
    using engine::UiAnchor;
    if (layout.anchor == UiAnchor::Stretch) return parent.inset(layout.x, layout.y);
    // Where on the parent (and on the element) the anchor is, as fractions of the size.
    float fx = 0.5f, fy = 0.5f;
    switch (layout.anchor) {
        case UiAnchor::Top:
            fy = 0;
            break;
        case UiAnchor::Bottom:
            fy = 1;
            break;
        case UiAnchor::Left:
            fx = 0;
            break;
        case UiAnchor::Right:
            fx = 1;
            break;
        case UiAnchor::TopLeft:
            fx = 0, fy = 0;
            break;
        case UiAnchor::TopRight:
            fx = 1, fy = 0;
            break;
        case UiAnchor::BottomLeft:
            fx = 0, fy = 1;
            break;
        case UiAnchor::BottomRight:
            fx = 1, fy = 1;
            break;
        default:
            break;
    }
    float w = std::max(layout.width, 0.0f), h = std::max(layout.height, 0.0f);
    float anchorX = parent.x + parent.w * fx + layout.x;
    float anchorY = parent.y + parent.h * fy + layout.y;
    return {anchorX - w * fx, anchorY - h * fy, w, h};
}

namespace {

bool samePointer(const std::weak_ptr<engine::Button>& a, const std::weak_ptr<engine::Button>& b) {
    return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}

void turnOf(const engine::GameObject& object, UiItem& item) {
    engine::Quat q = object.rotation();
    if (q.w >= 0.99999f || q.w <= -0.99999f) return;
    engine::Vec3 x = q.rotate({1, 0, 0}), y = q.rotate({0, 1, 0});
    // Screen y runs down while the object's runs up.
    item.turned = true;
    item.axes[0] = x.x;
    item.axes[1] = -x.y;
    item.axes[2] = -y.x;
    item.axes[3] = y.y;
}

void fillItem(engine::GameObject& object, UiItem& item) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        item.hasImage = true;
        item.imageColour = Rgba::of(image->colour);
        item.sprite = image->sprite;
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        item.hasText = true;
        item.text = text->text;
        item.textColour = Rgba::of(text->colour);
        item.fontSize = text->fontSize;
        item.align = text->alignment;
    }
    if (auto* slider = object.GetComponent<engine::Slider>()) {
        item.hasSlider = true;
        float range = slider->maxValue - slider->minValue;
        item.sliderFraction =
            range > 0 ? std::clamp((slider->value() - slider->minValue) / range, 0.0f, 1.0f) : 0;
    }
}

// Where an element comes in the drawing: among siblings, the one shown last is on top,
// else scene order. One (stamp, scene order) step per level of the UI tree.
using DrawKey = std::vector<std::pair<uint64_t, size_t>>;

struct Placed {
    DrawKey key;
    UiItem item;
    std::shared_ptr<engine::Button> button;
    bool takesClicks = false;
};

}  // namespace

UiFrame layoutUi(const engine::Engine& engine, const UiPointer& pointer) {
    const Rect screen{0, 0, kReferenceWidth, kReferenceHeight};
    std::unordered_map<const engine::GameObject*, Rect> rectOf;
    std::unordered_map<const engine::GameObject*, size_t> placedAt;
    std::vector<Placed> placed;
    size_t sceneOrder = 0;
    engine.walk([&](engine::GameObject& object, bool live) {
        if (!live) return;  // nor are its children
        ++sceneOrder;
        Rect parent = screen;
        const DrawKey* parentKey = nullptr;
        if (object.parent()) {
            auto it = rectOf.find(object.parent());
            if (it != rectOf.end()) parent = it->second;
            auto at = placedAt.find(object.parent());
            if (at != placedAt.end()) parentKey = &placed[at->second].key;
        }
        auto* layout = object.GetComponent<engine::UiRect>();
        Rect rect = layout ? placeRect(*layout, parent) : parent;
        rectOf[&object] = rect;
        if (!layout) return;
        Placed p;
        if (parentKey) p.key = *parentKey;
        p.key.emplace_back(object.shownStamp(), sceneOrder);
        p.item.object = object.weak_from_this();
        p.item.rect = rect;
        fillItem(object, p.item);
        turnOf(object, p.item);
        p.button = object.GetComponentShared<engine::Button>();
        if (p.button)
            p.item.button = p.button->pressable ? ButtonLook::Normal : ButtonLook::Disabled;
        auto* image = object.GetComponent<engine::Image>();
        p.takesClicks = image && image->raycastTarget;
        placedAt[&object] = placed.size();
        placed.push_back(std::move(p));
    });
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.key < b.key; });
    UiFrame frame;
    for (auto& p : placed) {
        if (p.button)
            frame.hitBoxes.push_back(
                {p.item.rect, p.button, p.button->pressable, frame.items.size()});
        else if (p.takesClicks)
            frame.hitBoxes.push_back({p.item.rect, {}, false, frame.items.size()});
        frame.items.push_back(std::move(p.item));
    }
    // Hover and pressed looks go to the topmost button under the pointer only.
    const UiHitBox* top = frame.topmostAt(pointer.position);
    if (top && top->pressable) {
        bool pressing = pointer.held && samePointer(pointer.pressStartedOn, top->button);
        frame.items[top->item].button = pressing ? ButtonLook::Pressed : ButtonLook::Hover;
    }
    return frame;
}

}  // namespace render
