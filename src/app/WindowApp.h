#pragma once

#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "app/WindowAds.h"
#include "app/WindowControls.h"
#include "app/WindowEffects.h"
#include "app/WindowFrameGatherer.h"
#include "app/WindowHud.h"
#include "app/WindowInput.h"
#include "app/WindowKillCam.h"
#include "app/WindowOptions.h"
#include "app/WindowSettingsSheet.h"
#include "app/WindowSounds.h"
#include "app/WindowStats.h"
#include "render/ClipSynth.h"
#include "render/GlWindow.h"
#include "render/Renderer.h"
#include "state/PlayerSettings.h"

namespace render {
class SdlAudio;
}

namespace app {

class GameApp;
class TraceRecorder;

// The game in a window: one app run driven a frame at a time, drawn with OpenGL, heard
// through SDL audio, played with mouse and keyboard. With a screenshot asked for, it runs
// the frames as fast as it can at a fixed length, draws the last one, writes it out and
// quits. With a script, the scripted runner plays it first and hands the game over.
class WindowApp {
public:
    explicit WindowApp(WindowOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // The exit status: 0; 2 with a message when the game cannot run here (no display, no
    // OpenGL, a scene that cannot be built); 1 when a screenshot cannot be written.
    int run();

    static constexpr double kFrameSeconds = 1.0 / 60;  // the pace of the loop
    static constexpr double kLongestFrame = 0.1;       // a stall does not leap the game ahead

private:
    bool openWindow(std::string& error);
    int playFresh();
    int playScripted();
    int play(GameApp& app, TraceRecorder* trace);
    int loop();
    void update(double realDelta);
    void draw();
    void pace();
    int takeScreenshot();
    bool quitting() const;
    void followGraphicsSettings();
    void copyOutFrame();
    void hearFrom(const render::SceneFrame& scene);
    void resumeLoops(engine::Engine& engine);
    void closeWindow();
    bool writeLayout(std::string& error) const;
    // Whether the whole trace reached its file; says so on standard error when not.
    bool traceWritten();
    void applyAdSettings();
    void keepStoreSafe(const WindowEvents& events);
    // The player's settings: read at the start, applied at once when the sheet changes them.
    void applyLoadedSettings();
    void applyVolumes(render::SdlAudio& audio) const;
    void applySettings(const std::vector<state::Setting>& changed, bool atStart);
    void applyWindowSettings(bool atStart);
    void applyFieldOfView();
    void toggleFullscreen();
    WindowSettingsSheet::Anchors sheetAnchors() const;
    std::vector<std::pair<int, int>> windowSizes() const;

    WindowOptions options_;
    // The sounds are made while the window opens.
    std::future<std::map<std::string, render::ClipSynth::Samples>> clips_;
    render::GlWindow window_;
    std::unique_ptr<render::Renderer> renderer_;
    WindowInput input_;
    GameApp* app_ = nullptr;
    render::SdlAudio* audio_ = nullptr;  // owned by the engine
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<WindowAds> ads_;
    WindowEffects effects_;
    WindowSounds sounds_;
    WindowHud hud_;
    WindowKillCam killCam_;
    WindowFrameGatherer gatherer_;
    render::FrameView view_;
    UiTargets uiTargets_;  // what view_'s UI stands for in the game
    render::Letterbox box_;
    WindowStats stats_;
    // The --trace file of a fresh game; a scripted one writes through the runner's.
    std::ofstream traceFile_;
    std::unique_ptr<TraceRecorder> ownTrace_;
    TraceRecorder* trace_ = nullptr;  // the one in use, if any
    bool closeAsked_ = false;
    bool minimised_ = false;
    bool soundStopped_ = false;
    bool screenshotRun_ = false;
    int framesRun_ = 0;
    std::string lastScene_;
    bool softwareGl_ = false;
    int appliedWidth_ = 0, appliedHeight_ = 0;
    bool appliedFullscreen_ = false;
    // The resolution the game itself last asked for: the window follows it when it changes.
    int gameWidth_ = 0, gameHeight_ = 0;
    bool gameFullscreen_ = false;
    state::PlayerSettings settings_;
    WindowSettingsSheet sheet_;
    WindowStats::Clock::time_point frameStart_;
    WindowStats::Clock::time_point nextFrame_;
};

}  // namespace app
