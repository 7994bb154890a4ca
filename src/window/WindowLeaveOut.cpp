/*
 * Rebuilds a frame's items and hit boxes without those of the given roots, keeping `ui` and
 * `targets` matched index by index. The first pass keeps items and records their new places; the
 * second uses that record to point the hit boxes at them.
 */
#include "window/WindowLeaveOut.h"

#include "engine/GameObject.h"

namespace window {

namespace {

// An object counts as under itself; null is under nothing.
bool under(const engine::GameObject* object, const std::vector<const engine::GameObject*>& roots) {
    for (; object; object = object->parent())
        for (const auto* root : roots)
            if (object == root) return true;
    return false;
}

}  // namespace

void WindowLeaveOut::within(render::UiFrame& ui, UiTargets& targets,
                            const std::vector<const engine::GameObject*>& roots) {
    if (roots.empty()) return;
    // The items kept, and where each old one went (-1: left out).
    std::vector<long> moved(ui.items.size(), -1);
    render::UiFrame kept;
    kept.models = std::move(ui.models);
    UiTargets keptTargets;
    for (size_t i = 0; i < ui.items.size(); ++i) {
        auto object = i < targets.items.size() ? targets.items[i].lock() : nullptr;
        // An item with no living object is kept.
        if (object && under(object.get(), roots)) continue;
        // Taken before the push: with B of A, B, C left out, `moved` is 0, -1, 1.
        moved[i] = static_cast<long>(kept.items.size());
        kept.items.push_back(std::move(ui.items[i]));
        keptTargets.items.push_back(i < targets.items.size() ? targets.items[i]
                                                             : std::weak_ptr<engine::GameObject>{});
    }
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i) {
        render::UiHitBox box = ui.hitBoxes[i];
        if (box.item >= moved.size() || moved[box.item] < 0) continue;
        // C's box, which named item 2, now names 1.
        box.item = static_cast<size_t>(moved[box.item]);
        kept.hitBoxes.push_back(box);
        keptTargets.hitBoxes.push_back(
            i < targets.hitBoxes.size() ? targets.hitBoxes[i] : std::weak_ptr<engine::Button>{});
    }
    ui = std::move(kept);
    targets = std::move(keptTargets);
}

}  // namespace window
