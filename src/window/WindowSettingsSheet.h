#pragma once

#include <string>
#include <utility>
#include <vector>

#include "render/FrameData.h"
#include "render/UiLayout.h"
#include "state/PlayerSettings.h"
#include "window/WindowBindings.h"
#include "window/WindowFrameGatherer.h"
#include "window/WindowInput.h"

namespace window {

// The window's settings sheet: look, sound, display and keys on four pages, opened from a
// button the window adds to the game's settings panel and to its pause panel. It edits the
// player's settings and says which changed; the window stores and applies them. While it
// is open it takes every click and key, so the game below sees none of them. A controller
// works it too: the d-pad (or the left stick) moves a focus frame over the page tabs, the
// rows and the two buttons, left and right change the value in focus, A presses, B goes back.
class WindowSettingsSheet {
public:
    enum class Page { Controls, Sound, Display, Keys };
    // Where the game's own panels are, this frame: the sheet's way in sits on them.
    struct Anchors {
        bool settingsPanel = false;
        bool pausePanel = false;
    };

    void openOn(Page page);
    // Opened with the controller's A on the way in: the focus frame shows from the start.
    void openByPad();
    void close();
    bool isOpen() const { return open_; }
    // Whether a medium rectangle is on screen at the bottom left: the sheet moves clear of it.
    void keepClearOfBanner(bool bannerUp) { shift_ = bannerUp ? kShiftRight : 0; }
    Page page() const { return page_; }
    static bool pageNamed(const std::string& name, Page& page);

    // The window sizes the display page offers, smallest first.
    void setSizes(std::vector<std::pair<int, int>> sizes) { sizes_ = std::move(sizes); }

    // Before the frame runs: the pointer and keys, on the sheet or on its way in. Returns
    // the settings changed; `settings` holds their new values.
    std::vector<state::Setting> handle(const WindowInput& input, const render::Letterbox& box,
                                       const Anchors& anchors, state::PlayerSettings& settings);
    // The sheet (or its way in) over the frame's UI, each item named for the layout. Its
    // way in covers what lies below with a hit box that stands for no button.
    void addTo(render::UiFrame& ui, UiTargets& targets, const Anchors& anchors,
               const state::PlayerSettings& settings) const;
    void onSceneChange();
    void age(float realSeconds);

    // Reference units (1280 x 720).
    static constexpr render::Rect kSheet{160, 40, 960, 640};
    // Drawn this far right of kSheet, clear of the medium rectangle at the bottom left that
    // the settings and pause panels show beneath it.
    static constexpr float kShiftRight = 148;
    static constexpr render::Rect kPanelWayIn{800, 125, 140, 50};  // on the game's settings panel
    static constexpr render::Rect kPauseWayIn{680, 510, 220, 60};  // under the pause's buttons
    static constexpr float kNoticeSeconds = 4;
    static constexpr const char* kWayInName = "SettingsWayIn";

private:
    enum class Kind { Tab, Minus, Plus, Track, Toggle, Binding, Reset, Done, WayIn };
    // Where the controller's focus is: the page tabs, a row of the page, or the buttons
    // under the rows (0 the reset, 1 done).
    enum class Zone { Tabs, Row, Buttons };
    struct PadSpot {
        Zone zone = Zone::Row;
        int index = 0;
    };
    struct Widget {
        Kind kind;
        render::Rect rect;
        state::Setting setting = state::Setting::MouseSensitivity;
        int page = 0;
    };
    std::vector<Widget> widgets(const Anchors& anchors) const;
    const Widget* widgetAt(const std::vector<Widget>& all, render::Point at) const;
    void activate(const Widget& widget, state::PlayerSettings& settings,
                  std::vector<state::Setting>& changed);
    void step(state::Setting setting, int direction, state::PlayerSettings& settings,
              std::vector<state::Setting>& changed);
    void slideTo(state::Setting setting, float x, state::PlayerSettings& settings,
                 std::vector<state::Setting>& changed);
    void takeBinding(int32_t input, state::PlayerSettings& settings,
                     std::vector<state::Setting>& changed);
    void say(std::string notice);
    void handlePad(const session::PlayerCommands& pad, state::PlayerSettings& settings,
                   std::vector<state::Setting>& changed);
    void movePadFocus(int dx, int dy, state::PlayerSettings& settings,
                      std::vector<state::Setting>& changed);
    void pressPadFocus(state::PlayerSettings& settings, std::vector<state::Setting>& changed);
    void stepPage(int direction);
    PadSpot padSpot() const;  // kept on the page shown
    render::Rect padSpotRect() const;
    bool padFocusOn(state::Setting setting) const;  // the row of the setting has the focus
    void startBinding(state::Setting setting, const state::PlayerSettings& settings);
    std::vector<state::Setting> rowsOf(Page page) const;
    render::Rect rowRect(Page page, int row) const;
    std::string valueText(state::Setting setting, const state::PlayerSettings& settings) const;
    void addRow(render::UiFrame& ui, state::Setting setting, render::Rect row,
                const state::PlayerSettings& settings) const;
    void addBinding(render::UiFrame& ui, state::Setting setting, render::Rect row,
                    const state::PlayerSettings& settings) const;
    render::ButtonLook lookOf(const Widget& widget) const;
    int sizeIndex(const state::PlayerSettings& settings) const;

    bool open_ = false;
    Page page_ = Page::Controls;
    bool capturing_ = false;  // waiting for the input to bind
    state::Setting capturingFor_ = state::Setting::KeyFire;
    bool dragging_ = false;
    state::Setting dragged_ = state::Setting::MouseSensitivity;
    bool pressed_ = false;
    Widget pressedOn_{Kind::Done, {}};
    render::Point pointer_{-1, -1};
    bool pointerHeld_ = false;
    std::string notice_;
    float noticeAge_ = kNoticeSeconds;
    bool resetAsked_ = false;  // RESET ALL was pressed once and asks to be pressed again
    bool resetAsked() const;
    std::vector<std::pair<int, int>> sizes_;
    PadSpot padSpot_;
    bool padShown_ = false;  // the focus frame, from the first controller press on the sheet
    float mouseSeenX_ = -1, mouseSeenY_ = -1;
    float shift_ = 0;  // how far right the sheet is drawn of kSheet
};

}  // namespace window
