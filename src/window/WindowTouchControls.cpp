#include "window/WindowTouchControls.h"

#include <vector>

#include "engine/GameObject.h"
#include "level/GameManager.h"

namespace window {

namespace {

bool within(const engine::GameObject* object, const std::vector<const engine::GameObject*>& roots) {
    for (; object; object = object->parent())
        for (const auto* root : roots)
            if (object == root) return true;
    return false;
}

}  // namespace

void WindowTouchControls::leaveOut(render::UiFrame& ui, UiTargets& targets) {
    auto level = level::GameManager::instance.lock();
    if (!level) return;
    std::vector<const engine::GameObject*> touch;
    for (const auto* ref : {&level->FireOne, &level->FireTwo})
        if (auto object = ref->lock()) touch.push_back(object.get());
    if (touch.empty()) return;
    // The items kept, and where each old one went (-1: left out).
    std::vector<long> moved(ui.items.size(), -1);
    render::UiFrame kept;
    UiTargets keptTargets;
    for (size_t i = 0; i < ui.items.size(); ++i) {
        auto object = i < targets.items.size() ? targets.items[i].lock() : nullptr;
        if (object && within(object.get(), touch)) continue;
        moved[i] = static_cast<long>(kept.items.size());
        kept.items.push_back(std::move(ui.items[i]));
        keptTargets.items.push_back(i < targets.items.size() ? targets.items[i]
                                                             : std::weak_ptr<engine::GameObject>{});
    }
    for (size_t i = 0; i < ui.hitBoxes.size(); ++i) {
        render::UiHitBox box = ui.hitBoxes[i];
        if (box.item >= moved.size() || moved[box.item] < 0) continue;
        box.item = static_cast<size_t>(moved[box.item]);
        kept.hitBoxes.push_back(box);
        keptTargets.hitBoxes.push_back(
            i < targets.hitBoxes.size() ? targets.hitBoxes[i] : std::weak_ptr<engine::Button>{});
    }
    ui = std::move(kept);
    targets = std::move(keptTargets);
}

}  // namespace window
