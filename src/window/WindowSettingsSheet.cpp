/*
 * Runs a settings sheet over the game, and the buttons that open it. A call to handle() turns
 * pointer, key and controller input into new values in the player's settings and returns which
 * ones changed; addTo() draws the outcome. Both start from widgets(), the list of press targets
 * for the present page. Pointer presses and some controller presses meet in activate(), while
 * steps, drags and key captures have paths of their own. The open page, capture, drag, notice and
 * controller focus live in the object between calls.
 */
#include "window/WindowSettingsSheet.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "window/WindowPadFocus.h"

namespace window {

namespace {

using render::ButtonLook;
using render::Rect;
using render::Rgba;
using render::TextAlign;
using render::UiItem;
using state::Setting;

// The colours of the game's own settings panel, so that the sheet reads as part of it.
const Rgba kVeil{0, 0, 0, 0.72f};
const Rgba kSheetColour{0.063f, 0.086f, 0.11f, 1};
const Rgba kGold{0.95f, 0.76f, 0.31f, 1};
const Rgba kButton{0.18f, 0.23f, 0.28f, 1};
const Rgba kPrimary{0.78f, 0.54f, 0.17f, 1};
const Rgba kPauseButton{0.19f, 0.31f, 0.5f, 1};
const Rgba kWhite{1, 1, 1, 1};
const Rgba kDim{0.7f, 0.75f, 0.8f, 1};
const Rgba kSwitchOn{0.235f, 0.69f, 0.263f, 1};
const Rgba kSwitchOff{0.35f, 0.38f, 0.42f, 1};

// Positions are in the letterbox's reference units, before the sheet's shift. Five rows just fit
// above the notice: the fifth ends at 196 + 4 * 64 + 56 = 508, and the notice starts at 520.
constexpr float kTabsY = 120, kTabH = 48, kTabW = 210, kTabGap = 10, kTabsX = 200;
constexpr float kRowsY = 196, kRowH = 64;
constexpr float kLabelX = 220, kLabelW = 300;
constexpr float kMinusX = 540, kTrackX = 604, kTrackW = 300, kPlusX = 920, kValueX = 980;
constexpr float kSmallButton = 48;
constexpr float kRowFramePad = 6;
constexpr float kKeysColumnGap = 460, kKeyBoxX = 220, kKeyBoxW = 200;
const Rect kNotice{200, 520, 880, 48};
const Rect kReset{220, 584, 280, 60};
const Rect kDone{780, 584, 280, 60};

// Both arrays are indexed by the number of a Page, so their order must follow that enum.
const char* const kPageNames[] = {"controls", "sound", "display", "keys"};
const char* const kPageTitles[] = {"CONTROLS", "SOUND", "DISPLAY", "KEYS"};

// Whatever has no case of its own is taken for a key binding and turned into an Action by its
// distance from the first binding. A new setting that is not a binding therefore needs a case
// here.
const char* labelOf(Setting setting) {
    switch (setting) {
        case Setting::MouseSensitivity:
            return "Mouse sensitivity";
        case Setting::ScopedSensitivity:
            return "Scoped sensitivity";
        case Setting::InvertY:
            return "Invert Y";
        case Setting::FieldOfView:
            return "Field of view";
        case Setting::PadAimStick:
            return "Controller aim";
        case Setting::MasterVolume:
            return "Master volume";
        case Setting::EffectsVolume:
            return "Effects";
        case Setting::MusicVolume:
            return "Music";
        case Setting::InterfaceVolume:
            return "Interface";
        case Setting::Fullscreen:
            return "Full screen";
        case Setting::WindowWidth:
        case Setting::WindowHeight:
            return "Window size";
        case Setting::Vsync:
            return "Vertical sync";
        default:
            return WindowBindings::label(
                static_cast<Action>(static_cast<int>(setting) - state::kFirstBinding));
    }
}

// How far one press of - or + moves a slider.
int32_t stepOf(Setting setting) {
    // Dragging rounds to this unit too, so the slider and its buttons aim at the same values.
    switch (setting) {
        case Setting::FieldOfView:
            return 1;
        default:
            return 5;
    }
}

// This and isChoice() decide how a row is built, drawn and worked; a setting that is neither, and
// not on the keys page, gets a slider.
bool isToggle(Setting setting) {
    return setting == Setting::InvertY || setting == Setting::Fullscreen ||
           setting == Setting::Vsync;
}

// One of a few values, stepped through with ‹ and ›: no slider.
bool isChoice(Setting setting) {
    return setting == Setting::WindowWidth || setting == Setting::PadAimStick;
}

// The keys stand in two columns of this many.
constexpr int kKeysPerColumn = 4;

UiItem box(std::string name, Rect rect, Rgba colour, std::string sprite = {}) {
    UiItem item;
    item.name = std::move(name);
    item.rect = rect;
    item.hasImage = true;
    item.imageColour = colour;
    item.sprite = std::move(sprite);
    return item;
}

UiItem text(std::string name, Rect rect, std::string words, int size, Rgba colour,
            TextAlign align = TextAlign::Left) {
    return UiItem::label(std::move(name), rect, std::move(words), size, colour, align);
}

UiItem button(std::string name, Rect rect, Rgba colour, std::string words, int size,
              ButtonLook look) {
    UiItem item = box(std::move(name), rect, colour, "rounded");
    item.hasText = true;
    item.text = std::move(words);
    item.fontSize = size;
    item.textColour = kWhite;
    item.button = look;
    return item;
}

std::string nameOf(Setting setting, const char* part) {
    return fmt::format("Settings/{}/{}", state::ruleOf(setting).key, part);
}

}  // namespace

// When no name matches, page keeps the value the caller gave it.
bool WindowSettingsSheet::pageNamed(const std::string& name, Page& page) {
    for (int i = 0; i < 4; ++i)
        if (name == kPageNames[i]) {
            page = static_cast<Page>(i);
            return true;
        }
    return false;
}

// Everything half done is dropped here, so a capture, drag or reset question from an earlier
// opening cannot carry over.
void WindowSettingsSheet::openOn(Page page) {
    open_ = true;
    page_ = page;
    capturing_ = dragging_ = pressed_ = false;
    notice_.clear();
    padSpot_ = {};
    padShown_ = false;
    resetAsked_ = false;
}

void WindowSettingsSheet::openByPad() {
    openOn(Page::Controls);
    // Must follow openOn(), which hides the frame. With the frame hidden, the controller's next
    // press would only reveal the focus instead of acting.
    padShown_ = true;
}

void WindowSettingsSheet::close() {
    open_ = capturing_ = dragging_ = pressed_ = false;
    resetAsked_ = false;
}

bool WindowSettingsSheet::resetAsked() const {
    // The question stands while its notice is up.
    return resetAsked_ && noticeAge_ < kNoticeSeconds;
}

void WindowSettingsSheet::onSceneChange() {
    close();
}

void WindowSettingsSheet::age(float realSeconds) {
    noticeAge_ += realSeconds;
}

void WindowSettingsSheet::say(std::string notice) {
    notice_ = std::move(notice);
    noticeAge_ = 0;
}

// The order here is the order on the screen and the meaning of the controller's row index.
// WindowWidth stands for the whole window size: its row shows and sets the height as well.
std::vector<Setting> WindowSettingsSheet::rowsOf(Page page) const {
    switch (page) {
        case Page::Controls:
            return {Setting::MouseSensitivity, Setting::ScopedSensitivity, Setting::InvertY,
                    Setting::FieldOfView, Setting::PadAimStick};
        case Page::Sound:
            return {Setting::MasterVolume, Setting::EffectsVolume, Setting::MusicVolume,
                    Setting::InterfaceVolume};
        case Page::Display:
            return {Setting::Fullscreen, Setting::WindowWidth, Setting::Vsync};
        case Page::Keys: {
            std::vector<Setting> keys;
            for (int i = 0; i < state::kBindingCount; ++i)
                keys.push_back(state::PlayerSettings::bindingAt(i));
            return keys;
        }
    }
    return {};
}

Rect WindowSettingsSheet::rowRect(Page page, int row) const {
    if (page == Page::Keys) {
        float column = static_cast<float>(row / kKeysPerColumn) * kKeysColumnGap;
        return {kLabelX + column, kRowsY + static_cast<float>(row % kKeysPerColumn) * kRowH, 420,
                56};
    }
    return {kLabelX, kRowsY + static_cast<float>(row) * kRowH, 880, 56};
}

// The list is built afresh from the present state on each call. While the sheet is closed it holds
// just the ways in, for whichever of the game's panels are up.
std::vector<WindowSettingsSheet::Widget> WindowSettingsSheet::widgets(
    const Anchors& anchors) const {
    std::vector<Widget> all;
    if (!open_) {
        if (anchors.settingsPanel) all.push_back({Kind::WayIn, kPanelWayIn});
        if (anchors.pausePanel) all.push_back({Kind::WayIn, kPauseWayIn});
        return all;
    }
    // Tabs are told apart by their page number alone; the setting is a filler, and addTo() must
    // ask for the same filler to find them.
    for (int i = 0; i < 4; ++i)
        all.push_back({Kind::Tab,
                       {kTabsX + static_cast<float>(i) * (kTabW + kTabGap), kTabsY, kTabW, kTabH},
                       Setting::MouseSensitivity,
                       i});
    auto rows = rowsOf(page_);
    for (size_t i = 0; i < rows.size(); ++i) {
        Setting s = rows[i];
        Rect row = rowRect(page_, static_cast<int>(i));
        if (page_ == Page::Keys) {
            all.push_back({Kind::Binding, {row.x + kKeyBoxX, row.y + 4, kKeyBoxW, 48}, s});
        } else if (isToggle(s)) {
            // These rectangles are written out again in addRow() and addBinding() for the drawing.
            // Change them in both places, or presses will miss what is shown.
            all.push_back({Kind::Toggle, {kTrackX, row.y + 4, 96, 48}, s});
        } else {
            all.push_back({Kind::Minus, {kMinusX, row.y + 4, kSmallButton, kSmallButton}, s});
            all.push_back({Kind::Plus, {kPlusX, row.y + 4, kSmallButton, kSmallButton}, s});
            // The target is 48 high although the bar is drawn 12 high, so the slider is easier to
            // grab.
            if (!isChoice(s)) all.push_back({Kind::Track, {kTrackX, row.y + 4, kTrackW, 48}, s});
        }
    }
    all.push_back({Kind::Reset, kReset});
    all.push_back({Kind::Done, kDone});
    return all;
}

// The first match in list order wins. The result points into the given list, so it must not
// outlive it; handle() keeps a copy of the pressed widget for that reason.
const WindowSettingsSheet::Widget* WindowSettingsSheet::widgetAt(const std::vector<Widget>& all,
                                                                 render::Point at) const {
    for (const auto& w : all)
        if (w.rect.contains(at.x, at.y)) return &w;
    return nullptr;
}

// The order of the checks matters: a running key capture takes the whole call, then Esc or the
// controller's back closes the sheet, then the controller acts, and the pointer comes last.
std::vector<Setting> WindowSettingsSheet::handle(const WindowInput& input,
                                                 const render::Letterbox& box,
                                                 const Anchors& anchors,
                                                 state::PlayerSettings& settings) {
    std::vector<Setting> changed;
    const session::PointerEvents& pointer = input.pointer();
    const session::WindowEvents& events = input.events();
    const session::PlayerCommands& pad = input.commands();
    // The sheet is laid out unshifted: a point on the screen is moved back onto it.
    auto onSheet = [&](float x, float y) {
        render::Point p = box.toReference(x, y);
        // Only the open sheet is drawn shifted; the ways in stay where they are. With a shift of
        // 100, something laid out at 780 is drawn at 880, and a press there is taken back to 780.
        if (open_) p.x -= shift_;
        return p;
    };
    // A negative x becomes the point -1, -1. A drag then rests at its last value, because the
    // slide below asks for an x of zero or more.
    pointer_ = pointer.x < 0 ? render::Point{-1, -1} : onSheet(pointer.x, pointer.y);
    pointerHeld_ = pointer.held;
    // The mouse in use hides the controller's focus frame, as on the game's menus.
    if (pointer.pressed || pointer.x != mouseSeenX_ || pointer.y != mouseSeenY_) padShown_ = false;
    // Kept raw and stored after the test above, so a resting mouse leaves the controller's frame
    // up and only a change of position since the last call hides it.
    mouseSeenX_ = pointer.x;
    mouseSeenY_ = pointer.y;
    auto all = widgets(anchors);
    // Compares what a widget stands for, not its address: the list is rebuilt between press and
    // release, and the page may have been redrawn meanwhile.
    auto same = [](const Widget& a, const Widget& b) {
        return a.kind == b.kind && a.setting == b.setting && a.page == b.page;
    };
    // Esc is tested before the pressed input, so it ends the capture and is not bound. As this
    // block stands ahead of the code that starts a capture, the press or click that starts one is
    // not itself taken as the new binding.
    if (capturing_) {
        if (events.escape || pad.padBack) {
            capturing_ = false;
            say(fmt::format("{} stays on {}", labelOf(capturingFor_),
                            WindowBindings::nameOf(settings.get(capturingFor_))));
        } else if (events.pressedInput) {
            takeBinding(events.pressedInput, settings, changed);
        }
        // A mouse button may be the input just bound. Forgetting the press and returning here
        // keeps that same click from also working a widget on the sheet.
        pressed_ = false;
        return changed;
    }
    // Reached only with no capture running, so the first Esc during a capture ends the capture and
    // a second one closes the sheet.
    if (open_ && (events.escape || pad.padBack)) {
        close();
        return changed;
    }
    if (open_) handlePad(pad, settings, changed);
    if (pointer.pressed) {
        const Widget* hit = widgetAt(all, onSheet(pointer.pressX, pointer.pressY));
        // A slider answers at the press and follows the pointer; the other widgets wait for the
        // release.
        pressed_ = hit && hit->kind != Kind::Track;
        if (pressed_) pressedOn_ = *hit;
        if (hit && hit->kind == Kind::Track) {
            dragging_ = true;
            dragged_ = hit->setting;
        }
    }
    // Runs in the call of the press too, so a click on the track moves the knob there at once.
    // Only x counts, so the drag goes on when the pointer strays above or below the track.
    if (dragging_ && pointer_.x >= 0) slideTo(dragged_, pointer_.x, settings, changed);
    if (pointer.released) {
        if (!dragging_ && pressed_) {
            const Widget* hit = widgetAt(all, onSheet(pointer.releaseX, pointer.releaseY));
            // The release must land on the widget that was pressed; sliding off before letting go
            // calls the press off.
            if (hit && same(*hit, pressedOn_)) activate(*hit, settings, changed);
        }
        dragging_ = pressed_ = false;
    }
    return changed;
}

void WindowSettingsSheet::activate(const Widget& widget, state::PlayerSettings& settings,
                                   std::vector<Setting>& changed) {
    // Read before the flag is cleared on the next line, or the second press on reset would ask
    // again instead of resetting.
    const bool confirming = resetAsked();
    resetAsked_ = false;  // anything else pressed meanwhile leaves the settings as they are
    switch (widget.kind) {
        case Kind::WayIn:
            openOn(Page::Controls);
            break;
        case Kind::Tab:
            page_ = static_cast<Page>(widget.page);
            notice_.clear();
            break;
        case Kind::Minus:
        case Kind::Plus:
            step(widget.setting, widget.kind == Kind::Plus ? 1 : -1, settings, changed);
            break;
        case Kind::Toggle:
            settings.set(widget.setting, settings.flag(widget.setting) ? 0 : 1);
            changed.push_back(widget.setting);
            break;
        case Kind::Binding:
            startBinding(widget.setting, settings);
            break;
        case Kind::Reset:
            if (!confirming) {
                // Every choice the player made goes with one press: the sheet asks first.
                say("Bring back every default, keys included? Press CONFIRM RESET.");
                resetAsked_ = true;
                break;
            }
            settings.resetAll();
            // The whole rule table is reported, including settings that stood at their default
            // already.
            for (const auto& rule : state::settingRules())
                changed.push_back(rule.setting);
            say("Every setting is back to its default");
            break;
        case Kind::Done:
            close();
            break;
        // Sliders are worked by slideTo() from handle(), which does not mark them as pressed, so
        // there is nothing to do here.
        case Kind::Track:
            break;
    }
}

// Only sets up the wait: the following calls of handle() go to the capture until a usable input or
// a cancel comes. The notice shows the old key, which stays bound until then.
void WindowSettingsSheet::startBinding(Setting setting, const state::PlayerSettings& settings) {
    capturing_ = true;
    capturingFor_ = setting;
    say(fmt::format("Press the new key or mouse button for {} ({} keeps {})", labelOf(setting),
                    padShown_ ? "Esc or B" : "Esc", WindowBindings::nameOf(settings.get(setting))));
}

void WindowSettingsSheet::handlePad(const session::PlayerCommands& pad,
                                    state::PlayerSettings& settings,
                                    std::vector<Setting>& changed) {
    const bool moved = pad.focusX != 0 || pad.focusY != 0;
    if (!moved && !pad.pressFocused) return;
    // While the frame is hidden, the first press only shows where the focus is.
    if (!padShown_) {
        padShown_ = true;
        return;
    }
    // A press wins over a move that arrives in the same call; the move is dropped.
    if (pad.pressFocused) {
        pressPadFocus(settings, changed);
        return;
    }
    movePadFocus(pad.focusX, pad.focusY, settings, changed);
}

// The stored index is held to the present page only when read. With row 4 of the controls stored,
// a mouse click on the display tab, which has three rows, makes this return row 2, while the
// stored 4 is left alone. The lower bound of zero for the limit keeps the clamp valid even for a
// page with no rows.
WindowSettingsSheet::PadSpot WindowSettingsSheet::padSpot() const {
    PadSpot spot = padSpot_;
    const int rows = static_cast<int>(rowsOf(page_).size());
    const int most = spot.zone == Zone::Row ? rows - 1 : spot.zone == Zone::Buttons ? 1 : 0;
    spot.index = std::clamp(spot.index, 0, std::max(most, 0));
    return spot;
}

void WindowSettingsSheet::stepPage(int direction) {
    int page = std::clamp(static_cast<int>(page_) + direction, 0, 3);
    // At the first or last page nothing changes, and the notice stays up.
    if (page == static_cast<int>(page_)) return;
    page_ = static_cast<Page>(page);
    notice_.clear();
}

// Up and down are walked before left and right, one step at a time, so a count above one passes
// through each spot on the way. Up and down only move the focus; left and right may change a
// setting.
void WindowSettingsSheet::movePadFocus(int dx, int dy, state::PlayerSettings& settings,
                                       std::vector<Setting>& changed) {
    // One reading of the rows is enough: the page changes here only from the tabs, and left and
    // right do not leave the tabs, so the list cannot go stale before a row is used.
    const auto rows = rowsOf(page_);
    const int last = static_cast<int>(rows.size()) - 1;
    const bool keys = page_ == Page::Keys;
    for (int n = 0; n < std::abs(dy); ++n) {
        PadSpot spot = padSpot();
        const bool down = dy > 0;
        switch (spot.zone) {
            case Zone::Tabs:
                if (down) spot = {Zone::Row, 0};
                break;
            case Zone::Row: {
                // The keys go down their own column; under the last row are the buttons.
                const int row = keys ? spot.index % kKeysPerColumn : spot.index;
                // On the keys page, index 3 ends the left column and leads down to RESET ALL,
                // while index 7, or the last key, leads to DONE. On the other pages the last row
                // leads to DONE.
                const bool lastOfColumn = spot.index == last || (keys && row == kKeysPerColumn - 1);
                if (!down)
                    spot = row == 0 ? PadSpot{Zone::Tabs, 0} : PadSpot{Zone::Row, spot.index - 1};
                else if (lastOfColumn)
                    spot = {Zone::Buttons, keys && spot.index < kKeysPerColumn ? 0 : 1};
                else
                    spot = {Zone::Row, spot.index + 1};
                break;
            }
            case Zone::Buttons:
                // Mirrors the way down: from reset on the keys page back to the foot of the left
                // column, otherwise to the last row.
                if (!down) spot = {Zone::Row, keys && spot.index == 0 ? kKeysPerColumn - 1 : last};
                break;
        }
        padSpot_ = spot;
    }
    for (int n = 0; n < std::abs(dx); ++n) {
        const int way = dx > 0 ? 1 : -1;
        PadSpot spot = padSpot();
        switch (spot.zone) {
            case Zone::Tabs:
                stepPage(way);
                break;
            case Zone::Row: {
                if (keys) {
                    // The columns lie four indexes apart, so right from key 1 goes to key 5. Where
                    // there is no key on that side, the focus stays.
                    int other = spot.index + way * kKeysPerColumn;
                    if (other >= 0 && other <= last) padSpot_.index = other;
                    break;
                }
                // Left and right change the value, as the row's own - and + do; a switch
                // goes the way its knob slides.
                Setting setting = rows[static_cast<size_t>(spot.index)];
                if (isToggle(setting)) {
                    // Right means on and left means off, so pushing again the same way changes
                    // nothing and reports nothing.
                    if (settings.flag(setting) != (way > 0)) {
                        settings.set(setting, way > 0 ? 1 : 0);
                        changed.push_back(setting);
                    }
                } else {
                    step(setting, way, settings, changed);
                }
                break;
            }
            case Zone::Buttons:
                padSpot_.index = way > 0 ? 1 : 0;
                break;
        }
    }
}

// Does nothing on a tab, a slider or the window size, which are worked with left and right. The
// buttons and switches go through activate(), so a reset asked for by the controller needs its
// confirming press as well.
void WindowSettingsSheet::pressPadFocus(state::PlayerSettings& settings,
                                        std::vector<Setting>& changed) {
    const PadSpot spot = padSpot();
    if (spot.zone == Zone::Buttons) {
        activate({spot.index == 0 ? Kind::Reset : Kind::Done, {}}, settings, changed);
        return;
    }
    if (spot.zone != Zone::Row) return;
    Setting setting = rowsOf(page_)[static_cast<size_t>(spot.index)];
    if (page_ == Page::Keys) {
        startBinding(setting, settings);
    } else if (isToggle(setting)) {
        activate({Kind::Toggle, {}, setting}, settings, changed);
    } else if (setting == Setting::PadAimStick) {
        // Two choices: A goes to the other.
        settings.set(setting, settings.get(setting) == 0 ? 1 : 0);
        changed.push_back(setting);
    }
}

bool WindowSettingsSheet::padFocusOn(Setting setting) const {
    const PadSpot spot = padSpot();
    // The zone is tested before the index is used, since an index among the buttons would
    // otherwise be read as a row.
    return padShown_ && spot.zone == Zone::Row &&
           rowsOf(page_)[static_cast<size_t>(spot.index)] == setting;
}

Rect WindowSettingsSheet::padSpotRect() const {
    const PadSpot spot = padSpot();
    switch (spot.zone) {
        case Zone::Tabs:
            return {kTabsX + static_cast<float>(page_) * (kTabW + kTabGap), kTabsY, kTabW, kTabH};
        case Zone::Row: {
            // A little wider than the row, clear of its label and value.
            Rect row = rowRect(page_, spot.index);
            // A row of the controls page, 880 wide from 220, gives a frame from 214 that is 892
            // wide.
            return {row.x - kRowFramePad, row.y, row.w + 2 * kRowFramePad, row.h};
        }
        case Zone::Buttons:
            return spot.index == 0 ? kReset : kDone;
    }
    return {};
}

// The gap is the difference in width plus that in height, and the earlier size wins a tie. For
// 1300 × 700, an offered 1280 × 720 has a gap of 40 and beats 1600 × 900 with 500. An empty list
// gives 0, so the caller must check for that before indexing.
int WindowSettingsSheet::sizeIndex(const state::PlayerSettings& settings) const {
    // The offered size nearest the one set.
    int best = 0;
    long bestGap = -1;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        long gap = std::labs(sizes_[i].first - settings.get(Setting::WindowWidth)) +
                   std::labs(sizes_[i].second - settings.get(Setting::WindowHeight));
        if (bestGap < 0 || gap < bestGap) best = static_cast<int>(i), bestGap = gap;
    }
    return best;
}

void WindowSettingsSheet::step(Setting setting, int direction, state::PlayerSettings& settings,
                               std::vector<Setting>& changed) {
    if (setting == Setting::PadAimStick) {
        // The right stick (0), then the left (1).
        int32_t before = settings.get(setting);
        settings.set(setting, before + direction);
        // Judged by reading the setting back, so a value that set() did not take is not reported
        // as a change.
        if (settings.get(setting) != before) changed.push_back(setting);
        return;
    }
    if (setting == Setting::WindowWidth) {
        if (sizes_.empty()) return;
        // Steps start from the nearest offered size, so a window of some other size still moves on
        // to a listed one. The clamp stops at both ends of the list.
        int i = std::clamp(sizeIndex(settings) + direction, 0, static_cast<int>(sizes_.size()) - 1);
        settings.set(Setting::WindowWidth, sizes_[static_cast<size_t>(i)].first);
        settings.set(Setting::WindowHeight, sizes_[static_cast<size_t>(i)].second);
        changed.push_back(Setting::WindowWidth);
        changed.push_back(Setting::WindowHeight);
        return;
    }
    // With a unit of 5, a value of 52 goes up to (10 + 1) * 5 = 55 and down to (11 - 1) * 5 = 50,
    // while 50 itself goes to 55 or 45. The division must round down for this, which holds for
    // values from zero up.
    int32_t unit = stepOf(setting);
    int32_t value = settings.get(setting);
    // Onto the step's grid first, so that steps land on round values.
    int32_t next =
        direction > 0 ? (value / unit + 1) * unit : ((value + unit - 1) / unit - 1) * unit;
    settings.set(setting, next);
    if (settings.get(setting) != value) changed.push_back(setting);
}

void WindowSettingsSheet::slideTo(Setting setting, float x, state::PlayerSettings& settings,
                                  std::vector<Setting>& changed) {
    const state::SettingRule& rule = state::ruleOf(setting);
    // The track runs from 604 to 904, and a pointer beyond either end counts as that end. On a
    // range of 0 to 100 with a unit of 5, x = 700 gives 0.32, so 32, which rounds to 30.
    float fraction = std::clamp((x - kTrackX) / kTrackW, 0.0f, 1.0f);
    float raw =
        static_cast<float>(rule.least) + fraction * static_cast<float>(rule.most - rule.least);
    int32_t unit = stepOf(setting);
    int32_t value = static_cast<int32_t>(std::lround(raw / static_cast<float>(unit))) * unit;
    int32_t before = settings.get(setting);
    settings.set(setting, value);
    // A drag calls this again and again; only a value that really moved is reported.
    if (settings.get(setting) != before) changed.push_back(setting);
}

void WindowSettingsSheet::takeBinding(int32_t input, state::PlayerSettings& settings,
                                      std::vector<Setting>& changed) {
    // A reserved or unknown input leaves the capture running, so the player can simply press
    // another.
    if (WindowBindings::reserved(input)) {
        say(fmt::format("{} stays the full-screen key; press another",
                        WindowBindings::nameOf(input)));
        return;
    }
    if (!WindowBindings::known(input)) return;
    // Must be read before bind(), which puts the new input in its place; the message below uses it
    // to tell where the other action went.
    int32_t old = settings.get(capturingFor_);
    Setting moved = settings.bind(capturingFor_, input);
    capturing_ = false;
    changed.push_back(capturingFor_);
    // When bind() names a different setting, two bindings changed, and both are reported.
    if (moved != capturingFor_) {
        changed.push_back(moved);
        say(fmt::format("{} is now {}; {} moved to {}", WindowBindings::nameOf(input),
                        labelOf(capturingFor_), labelOf(moved), WindowBindings::nameOf(old)));
    } else {
        say(fmt::format("{} is now {}", labelOf(capturingFor_), WindowBindings::nameOf(input)));
    }
}

std::string WindowSettingsSheet::valueText(Setting setting,
                                           const state::PlayerSettings& settings) const {
    int32_t v = settings.get(setting);
    switch (setting) {
        case Setting::MouseSensitivity:
            // Stored in thousandths of a degree: 150 shows as 0.15°/px, with no trailing zeros.
            return fmt::format("{:g}°/px", static_cast<double>(v) / 1000);
        case Setting::FieldOfView:
            return fmt::format("{}°", v);
        case Setting::PadAimStick:
            return v == 1 ? "Left stick" : "Right stick";
        case Setting::WindowWidth:
        case Setting::WindowHeight:
            return fmt::format("{} × {}", settings.get(Setting::WindowWidth),
                               settings.get(Setting::WindowHeight));
        default:
            return isToggle(setting) ? (v ? "On" : "Off") : fmt::format("{}%", v);
    }
}

// A widget looks pressed only while the pointer is still on the one where the press began, which
// matches the rule in handle() that letting go elsewhere does nothing.
ButtonLook WindowSettingsSheet::lookOf(const Widget& widget) const {
    if (pressed_ && pointerHeld_ && widget.rect.contains(pointer_.x, pointer_.y) &&
        pressedOn_.kind == widget.kind && pressedOn_.setting == widget.setting &&
        pressedOn_.page == widget.page)
        return ButtonLook::Pressed;
    return widget.rect.contains(pointer_.x, pointer_.y) ? ButtonLook::Hover : ButtonLook::Normal;
}

void WindowSettingsSheet::addTo(render::UiFrame& ui, UiTargets& targets, const Anchors& anchors,
                                const state::PlayerSettings& settings) const {
    auto all = widgets(anchors);
    // Returns a copy, with an empty rectangle when nothing matches, so the result stays valid
    // without the list.
    auto find = [&](Kind kind, Setting setting, int page = 0) {
        for (const auto& w : all)
            if (w.kind == kind && w.setting == setting && w.page == page) return w;
        return Widget{kind, {}};
    };
    if (!open_) {
        for (const auto& w : all) {
            // Both ways in are of the same kind and are told apart by their y. The exact
            // comparison works because the rectangle is an unchanged copy of the constant.
            bool onPause = w.rect.y == kPauseWayIn.y;
            UiItem item = onPause
                              ? button(kWayInName, w.rect, kPauseButton, "Settings", 22, lookOf(w))
                              : button(kWayInName, w.rect, kButton, "MORE ›", 22, lookOf(w));
            if (onPause) item.sprite = "button";
            // The index is taken before the item is added, so it names the item pushed below. The
            // entry in targets is added along with it to keep the two lists level.
            ui.hitBoxes.push_back({w.rect, true, ui.items.size()});
            targets.hitBoxes.emplace_back();  // the window's own: no button of the game
            ui.items.push_back(std::move(item));
        }
        return;
    }
    ui.items.push_back(
        box("Settings/Veil", {0, 0, render::kReferenceWidth, render::kReferenceHeight}, kVeil));
    // Taken after the veil, which must keep covering the whole reference area; the loop at the end
    // shifts only what comes from here on.
    const size_t sheetFrom = ui.items.size();
    ui.items.push_back(box("Settings", kSheet, kSheetColour));
    ui.items.push_back(text("Settings/Title", {kSheet.x, 50, kSheet.w, 60}, "SETTINGS", 40, kGold,
                            TextAlign::Centre));
    for (int i = 0; i < 4; ++i) {
        Widget tab = find(Kind::Tab, Setting::MouseSensitivity, i);
        bool here = static_cast<int>(page_) == i;
        UiItem item = button(fmt::format("Settings/Tab/{}", kPageNames[i]), tab.rect,
                             here ? kPrimary : kButton, kPageTitles[i], 22,
                             here ? ButtonLook::Normal : lookOf(tab));
        ui.items.push_back(std::move(item));
    }
    ui.items.push_back(
        box("Settings/Rule", {kSheet.x + 40, 178, kSheet.w - 80, 2}, kGold.withAlpha(0.35f)));
    auto rows = rowsOf(page_);
    for (size_t i = 0; i < rows.size(); ++i) {
        Rect row = rowRect(page_, static_cast<int>(i));
        if (page_ == Page::Keys)
            addBinding(ui, rows[i], row, settings);
        else
            addRow(ui, rows[i], row, settings);
    }
    // During a capture the notice outlasts its time, since it tells the player what is awaited.
    // With no notice up, its place goes to a hint that suits the controller or the keys page.
    bool showNotice = !notice_.empty() && (capturing_ || noticeAge_ < kNoticeSeconds);
    std::string notice =
        showNotice ? notice_
        : padShown_ && page_ == Page::Keys
            ? "A on an action, then press its new key or mouse button. B goes back."
        : padShown_ ? "Up and down choose · left and right change it · A presses · B goes back"
        : page_ == Page::Keys ? "Click an action, then press its new key or mouse "
                                "button. Esc and F11 stay as they are."
                              : "";
    if (!notice.empty())
        ui.items.push_back(text("Settings/Notice", kNotice, notice, 20, showNotice ? kGold : kDim,
                                TextAlign::Centre));
    ui.items.push_back(button("Settings/Reset", kReset, kButton,
                              resetAsked() ? "CONFIRM RESET" : "RESET ALL", 24,
                              lookOf(find(Kind::Reset, {}))));
    ui.items.push_back(
        button("Settings/Done", kDone, kPrimary, "DONE", 24, lookOf(find(Kind::Done, {}))));
    // Added before the shift below, because padSpotRect() answers in unshifted positions.
    if (padShown_) ui.items.push_back(WindowPadFocus::frameAround(padSpotRect()));
    for (size_t i = sheetFrom; i < ui.items.size(); ++i)
        ui.items[i].rect.x += shift_;
}

void WindowSettingsSheet::addRow(render::UiFrame& ui, Setting setting, Rect row,
                                 const state::PlayerSettings& settings) const {
    ui.items.push_back(text(nameOf(setting, "Label"), {row.x, row.y, kLabelW, row.h},
                            labelOf(setting), 26, padFocusOn(setting) ? kGold : kWhite));
    Rect valueRect{kValueX, row.y, 120, row.h};
    if (isToggle(setting)) {
        bool on = settings.flag(setting);
        Widget w{Kind::Toggle, {kTrackX, row.y + 4, 96, 48}, setting};
        UiItem sw = box(nameOf(setting, "Switch"), w.rect, on ? kSwitchOn : kSwitchOff,
                        on ? "toggle-on" : "toggle-off");
        sw.button = lookOf(w);
        ui.items.push_back(std::move(sw));
        ui.items.push_back(text(nameOf(setting, "Value"), {kTrackX + 112, row.y, 200, row.h},
                                valueText(setting, settings), 24, kDim));
        return;
    }
    Widget minus{Kind::Minus, {kMinusX, row.y + 4, kSmallButton, kSmallButton}, setting};
    Widget plus{Kind::Plus, {kPlusX, row.y + 4, kSmallButton, kSmallButton}, setting};
    const bool choice = isChoice(setting);
    ui.items.push_back(button(nameOf(setting, "Minus"), minus.rect, kButton, choice ? "‹" : "−",
                              choice ? 40 : 30, lookOf(minus)));
    ui.items.push_back(button(nameOf(setting, "Plus"), plus.rect, kButton, choice ? "›" : "+",
                              choice ? 40 : 30, lookOf(plus)));
    if (choice) {
        ui.items.push_back(text(nameOf(setting, "Value"), {kTrackX, row.y, kTrackW, row.h},
                                valueText(setting, settings), 26, kWhite, TextAlign::Centre));
        return;
    }
    // The reverse of slideTo(): 30 on a range of 0 to 100 gives 0.3, so the knob is centred at 604
    // + 90 = 694. The least divisor of 1 avoids dividing by zero when a rule allows a single
    // value.
    const state::SettingRule& rule = state::ruleOf(setting);
    float fraction = static_cast<float>(settings.get(setting) - rule.least) /
                     static_cast<float>(std::max(rule.most - rule.least, 1));
    UiItem track = box(nameOf(setting, "Slider"), {kTrackX, row.y + 22, kTrackW, 12}, kGold);
    track.hasSlider = true;
    track.sliderFraction = fraction;
    ui.items.push_back(std::move(track));
    Widget slider{Kind::Track, {kTrackX, row.y + 4, kTrackW, 48}, setting};
    // The drag is tested as well, so the knob stays lit when the pointer leaves the track with the
    // button held.
    bool active = (dragging_ && dragged_ == setting) || lookOf(slider) == ButtonLook::Hover;
    ui.items.push_back(box(nameOf(setting, "Knob"),
                           {kTrackX + fraction * kTrackW - 13, row.y + 15, 26, 26},
                           active ? kWhite : kWhite.shaded(-0.12f), "circle"));
    ui.items.push_back(text(nameOf(setting, "Value"), valueRect, valueText(setting, settings), 24,
                            kDim, TextAlign::Right));
}

void WindowSettingsSheet::addBinding(render::UiFrame& ui, Setting setting, Rect row,
                                     const state::PlayerSettings& settings) const {
    ui.items.push_back(text(nameOf(setting, "Label"), {row.x, row.y, 200, row.h}, labelOf(setting),
                            26, padFocusOn(setting) ? kGold : kWhite));
    Widget key{Kind::Binding, {row.x + kKeyBoxX, row.y + 4, kKeyBoxW, 48}, setting};
    // While its key is awaited, the box shows the prompt in place of the old key and does not
    // react to the pointer's hover.
    bool waiting = capturing_ && capturingFor_ == setting;
    ui.items.push_back(
        button(nameOf(setting, "Key"), key.rect, waiting ? kPrimary : kButton,
               waiting ? "Press a key…" : WindowBindings::nameOf(settings.get(setting)), 22,
               waiting ? ButtonLook::Normal : lookOf(key)));
}

}  // namespace window
