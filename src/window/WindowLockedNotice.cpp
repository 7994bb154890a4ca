/*
 * Remembers which locked level was clicked and draws the notice while it is young and the mission
 * selection is on screen. `clicked` sets the text and restarts the age that `age` advances and
 * `addTo` checks.
 */
#include "window/WindowLockedNotice.h"

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "menu/GamePlayManager.h"

namespace window {

namespace {
const render::Rect kNoticeRect{340, 622, 600, 48};  // under the grid, clear of both banners
const render::Rgba kBacking{0, 0, 0, 0.85f};
const render::Rgba kWords{1.0f, 0.82f, 0.25f, 1};

bool selectionShown() {
    auto menu = menu::GamePlayManager::instance.lock();
    auto panel = menu ? menu->MissionSelectionPanel.lock() : nullptr;
    return panel && panel->activeInHierarchy();
}
}  // namespace

std::string WindowLockedNotice::textFor(int levelIndex) {
    // Index 4 is level 5, opened by winning level 4, so the index itself is the number of the
    // level before.
    return fmt::format("Level {} is locked: win level {} to open it", levelIndex + 1, levelIndex);
}

void WindowLockedNotice::clicked(const std::shared_ptr<engine::Button>& button) {
    auto menu = menu::GamePlayManager::instance.lock();
    if (!button || !menu) return;
    const engine::GameObject* object = &button->gameObject();
    // Starts at 1, as the first level has none before it to win. A button not in the list leaves
    // the notice as it was.
    for (size_t i = 1; i < menu->levels.size(); ++i)
        if (menu->levels[i].lock().get() == object) {
            text_ = textFor(static_cast<int>(i));
            age_ = 0;
            return;
        }
}

void WindowLockedNotice::addTo(render::UiFrame& ui) const {
    // Checked each frame, so closing the selection hides the notice at once.
    if (age_ >= kSeconds || text_.empty() || !selectionShown()) return;
    render::UiItem backing;
    backing.name = "menu/locked";
    backing.rect = kNoticeRect;
    backing.hasImage = true;
    backing.imageColour = kBacking;
    ui.items.push_back(backing);
    render::UiItem words;
    words.name = "menu/locked-text";
    words.rect = kNoticeRect;
    words.hasText = true;
    words.text = text_;
    words.fontSize = 24;
    words.textColour = kWords;
    ui.items.push_back(words);
}

}  // namespace window
