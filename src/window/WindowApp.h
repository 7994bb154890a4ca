#pragma once

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/ClipSynth.h"
#include "audio/SdlAudio.h"
#include "engine/Log.h"
#include "render/GlWindow.h"
#include "render/Renderer.h"
#include "session/SessionTape.h"
#include "state/PlayerSettings.h"
#include "window/WindowAds.h"
#include "window/WindowAudioSources.h"
#include "window/WindowAway.h"
#include "window/WindowControls.h"
#include "window/WindowEffects.h"
#include "window/WindowFrameGatherer.h"
#include "window/WindowHitTrace.h"
#include "window/WindowHud.h"
#include "window/WindowInput.h"
#include "window/WindowKillCam.h"
#include "window/WindowLockedNotice.h"
#include "window/WindowMusic.h"
#include "window/WindowOptions.h"
#include "window/WindowReplayControls.h"
#include "window/WindowSettingsSheet.h"
#include "window/WindowSounds.h"
#include "window/WindowStats.h"
#include "window/WindowTestInput.h"
#include "window/WindowTouchControls.h"

namespace session {
class GameApp;
class TraceRecorder;
}  // namespace session

namespace window {

// The game in a window: one app run driven a frame at a time, drawn with OpenGL, heard
// through SDL audio, played with mouse and keyboard. With a screenshot asked for, it runs
// the frames as fast as it can at a fixed length, draws the last one, writes it out and
// quits. With a script, the scripted runner plays it first and hands the game over.
//
// A session can be recorded: what enters the game from outside it (each frame's length,
// the player's input, the window's size, the save it started from) goes to a file, and the
// ad services deliver on the game's own clock, so that the same loop fed from the file,
// with a window or without one, plays the session again frame for frame.
class WindowApp {
public:
    explicit WindowApp(WindowOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // The exit status: 0; 2 with a message when the game cannot run here (no display, no
    // OpenGL, a scene that cannot be built); 1 when a screenshot, the trace or a recording
    // cannot be written, or a replay no longer follows its recording.
    int run();

    static constexpr double kFrameSeconds = 1.0 / 60;  // the pace of the loop
    static constexpr double kLongestFrame = 0.1;       // a stall does not leap the game ahead

private:
    bool openWindow(std::string& error);
    int playFresh();
    // A line about the window's own devices and files: into the log for people (not the
    // trace), and on the console.
    void tell(engine::LogLevel level, const std::string& text);
    // Where this run's log goes: empty without a home folder.
    std::filesystem::path runLogFile() const;
    int playScripted();
    int play(session::GameApp& app, session::TraceRecorder* trace);
    int loop();
    bool playFrame();  // one pass of the loop: false once the game is over
    int endLoop();
    void update(double realDelta);
    void draw();
    void pace(double seconds);
    double takeInput(double realDelta);
    bool replaying() const { return tape_.replaying(); }
    // A recorded or replayed session: its trace is marked or held against the marks.
    bool tracesSession() const { return tape_.replaying() || tape_.recording(); }
    bool runsThisPass();
    void startRecording(engine::Engine& engine);
    void checkSession();
    void fitBox(int width, int height);
    bool scopeUp() const;
    int scopeZoomStep() const;  // the kit's scope's, 1 (the widest) without one
    bool recordingWritten();
    int takeScreenshot();
    bool quitting() const;
    void followGraphicsSettings();
    void copyOutFrame();
    void hearFrom(const render::SceneFrame& scene);
    // The clips, the sound device and the engine's way to them.
    void openSound(engine::Engine& engine);
    // Whether the first frame may be shown before the menus' sounds are made: it draws
    // nothing of them, and the device opens as they are ready, as it would have.
    bool soundCanWait() const;
    void openSoundAfterFirstFrame();
    void resumeLoops(engine::Engine& engine);
    void giveBackFreedMemory();
    void closeWindow();
    bool writeLayout(std::string& error) const;
    nlohmann::ordered_json layout() const;  // where the last frame drew what
    std::string pageState() const;          // what a page's script may ask of the game
    // Whether the whole trace reached its file; says so on standard error when not.
    bool traceWritten();
    void applyAdSettings();
    void keepStoreSafe(const session::WindowEvents& events);
    // The player's settings: read at the start, applied at once when the sheet changes them.
    void applyLoadedSettings();
    void applyVolumes(audio::SdlAudio& audio) const;
    void applySettings(const std::vector<state::Setting>& changed, bool atStart);
    void applyWindowSettings(bool atStart);
    void applyFieldOfView();
    void toggleFullscreen();
    WindowSettingsSheet::Anchors sheetAnchors() const;
    std::vector<std::pair<int, int>> windowSizes() const;

    WindowOptions options_;
    // The sounds are made while the window opens.
    std::future<audio::SdlAudio::Prepared> clips_, menuMusic_;
    std::future<audio::SdlAudio::Prepared> placeClips_;
    render::GlWindow window_;
    std::unique_ptr<render::Renderer> renderer_;
    WindowInput input_;
    WindowAway away_;
    session::GameApp* app_ = nullptr;
    std::unique_ptr<audio::SdlAudio> sound_;
    audio::SdlAudio* audio_ = nullptr;       // sound_, while the game plays
    WindowAudioSources* sources_ = nullptr;  // the engine's way to it, owned by the engine
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<WindowAds> ads_;
    WindowEffects effects_;
    WindowHitTrace hitTrace_;
    WindowSounds sounds_;
    WindowHud hud_;
    WindowKillCam killCam_;
    WindowMusic music_;
    WindowFrameGatherer gatherer_;
    render::FrameView view_;
    UiTargets uiTargets_;  // what view_'s UI stands for in the game
    render::Letterbox box_;
    WindowStats stats_;
    // The --trace file of a fresh game; a scripted one writes through the runner's.
    std::ofstream traceFile_;
    std::unique_ptr<session::TraceRecorder> ownTrace_;
    session::TraceRecorder* trace_ = nullptr;  // the one in use, if any
    bool closeAsked_ = false;
    bool soundStopped_ = false;
    bool soundAfterFirstFrame_ = false;
    bool memoryToGiveBack_ = true;  // since start-up or the last scene change
    bool screenshotRun_ = false;
    int framesRun_ = 0;
    std::filesystem::path saveFolder_;  // where the store writes, empty for none
    std::string lastScene_;
    bool softwareGl_ = false;
    int processors_ = 1;  // the game may run on
    int appliedWidth_ = 0, appliedHeight_ = 0;
    bool appliedFullscreen_ = false;
    // The resolution the game itself last asked for: the window follows it when it changes.
    int gameWidth_ = 0, gameHeight_ = 0;
    bool gameFullscreen_ = false;
    state::PlayerSettings settings_;
    WindowSettingsSheet sheet_;
    WindowLockedNotice lockedNotice_;
    WindowTouchControls touch_;
    WindowStats::Clock::time_point frameStart_;
    WindowStats::Clock::time_point nextFrame_;
    double realDelta_ = 0;              // the last pass's length
    int boxWidth_ = 0, boxHeight_ = 0;  // the drawable size box_ was fitted to
    // Recording and replaying.
    session::SessionTape tape_;
    int sessionWidth_ = 0, sessionHeight_ = 0;  // the size the session's first frame sees
    WindowReplayControls replayControls_;
    double lastReplayDelta_ = kFrameSeconds;
    // Declared last, gone first: its controller is unplugged while SDL's controllers are up.
    std::unique_ptr<WindowTestInput> testInput_;
};

}  // namespace window
