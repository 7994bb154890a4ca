#include "window/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>
#include <thread>

#include "audio/SdlAudio.h"
#include "content/Sprites.h"
#include "engine/GameObject.h"
#include "engine/SaveFolder.h"
#include "level/GameManager.h"
#include "menu/GamePlayManager.h"
#include "platform/StandIns.h"
#include "render/PngFile.h"
#include "render/RenderTier.h"
#include "runner/ScriptRunner.h"
#include "session/DataFolder.h"
#include "session/GameApp.h"
#include "session/TraceRecorder.h"
#include "shooter/AimDownSights.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"
#include "window/WindowAudioSources.h"
#include "window/WindowOfferFirst.h"
#include "window/WindowPlatform.h"
#include "window/WindowTouchControls.h"

namespace window {

namespace {

bool mrecShown(const render::AdFrame& ads) {
    for (const auto& banner : ads.banners)
        if (banner.format == "mrec") return true;
    return false;
}

constexpr int kCannotRun = 2;
constexpr int kNotWritten = 1;
// Up to this many processors the window opens on one while the menus' sounds are made
// on the other: no more than one thread makes them.
constexpr int kProcessorsForSoundHalves = 2;
constexpr int kDrifted = 1;
constexpr int kScreenshotFrames = 1;

// What the ads drew over the game, in drawing order, in the picture's pixels.
nlohmann::ordered_json adLayout(const render::AdFrame& ads, const render::Letterbox& box) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& piece : render::AdLayout::pieces(ads)) {
        const render::UiItem& item = piece.item;
        render::Rect r = box.toWindow(item.rect);
        nlohmann::ordered_json j;
        j["path"] = piece.name;
        j["rect"] = {r.x, r.y, r.w, r.h};
        if (item.hasImage) {
            const render::Rgba& c = item.imageColour;
            j["colour"] = {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255),
                           std::lround(c.a * 255)};
        }
        if (item.hasText) j["text"] = item.text;
        out.push_back(std::move(j));
    }
    return out;
}

// The rectangle on the picture round a unit box taken to the world by `model`; none when
// a corner of it is behind the eye.
std::optional<render::Rect> projectedRect(const render::Mat4& model, const render::Mat4& viewProj,
                                          const render::Letterbox& box) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                           corner & 4 ? 0.5f : -0.5f};
        engine::Vec3 world = model.transformPoint(local);
        const render::Mat4& m = viewProj;
        float cx = m.at(0, 0) * world.x + m.at(0, 1) * world.y + m.at(0, 2) * world.z + m.at(0, 3);
        float cy = m.at(1, 0) * world.x + m.at(1, 1) * world.y + m.at(1, 2) * world.z + m.at(1, 3);
        float cw = m.at(3, 0) * world.x + m.at(3, 1) * world.y + m.at(3, 2) * world.z + m.at(3, 3);
        if (cw <= 0.01f) return std::nullopt;
        float px = box.view.x + (cx / cw * 0.5f + 0.5f) * box.view.w;
        float py = box.view.y + (0.5f - cy / cw * 0.5f) * box.view.h;
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    return render::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where the kill cam's target's hands and rifle are drawn on the picture.
nlohmann::ordered_json targetPartLayout(const render::SceneFrame& scene,
                                        const render::Letterbox& box) {
    static const char* const names[] = {"", "hand", "grip", "receiver", "rifle"};
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (!scene.hasCamera) return out;
    render::Mat4 viewProj = scene.camera.projection() * scene.camera.viewMatrix();
    for (const auto& part : scene.targetParts) {
        auto rect = projectedRect(part.model, viewProj, box);
        if (!rect) continue;
        nlohmann::ordered_json j;
        j["part"] = names[static_cast<int>(part.part)];
        j["rect"] = {rect->x, rect->y, rect->w, rect->h};
        out.push_back(std::move(j));
    }
    return out;
}

// Where each enemy hit zone falls on the picture: the rectangle round its projected shape.
nlohmann::ordered_json zoneLayout(const render::SceneFrame& scene, const render::Letterbox& box) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (!scene.hasCamera) return out;
    render::Mat4 viewProj = scene.camera.projection() * scene.camera.viewMatrix();
    for (const auto& zone : scene.zones) {
        auto rect = projectedRect(zone.model, viewProj, box);
        if (!rect) continue;
        nlohmann::ordered_json j;
        j["enemy"] = zone.enemy;
        j["zone"] = zone.head ? "head" : "body";
        j["rect"] = {rect->x, rect->y, rect->w, rect->h};
        out.push_back(std::move(j));
    }
    return out;
}

// Drivers that draw on the processor: every pixel costs the frame's own time.
bool isSoftwareGl(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

WindowApp::WindowApp(WindowOptions options)
    : options_(std::move(options)), tape_(options_.replay, options_.replayFile) {
    screenshotRun_ = !options_.screenshot.empty();
    if (!screenshotRun_) {
        // The menus' sounds, in two halves side by side where there are processors to
        // spare: on two or fewer, a second half would only slow the window's opening.
        const bool sideBySide = WindowPlatform::processors() > kProcessorsForSoundHalves;
        clips_ = std::async(std::launch::async, [sideBySide] {
            auto clips = audio::ClipSynth::makeEffects();
            if (!sideBySide) clips.merge(audio::ClipSynth::makeMenuMusic());
            return audio::SdlAudio::prepare(std::move(clips));
        });
        if (sideBySide)
            menuMusic_ = std::async(std::launch::async, [] {
                return audio::SdlAudio::prepare(audio::ClipSynth::makeMenuMusic());
            });
        // Each place's air is long to make and only heard in a level: it is made behind
        // everything else, yielding to the game, and waited for only if asked for before
        // it is ready. So is a level's music, made once the game has its window.
        placeClips_ = std::async(std::launch::async, [] {
            WindowPlatform::lowerThisThreadsPriority();
            audio::SdlAudio::Prepared places;
            for (const std::string& place : audio::ClipSynth::places())
                places.merge(audio::SdlAudio::prepare(audio::ClipSynth::makePlace(place)));
            return places;
        });
    }
    if (replaying()) {
        sessionWidth_ = tape_.replayHeader().width;
        sessionHeight_ = tape_.replayHeader().height;
    }
}

WindowApp::~WindowApp() {
    closeWindow();
}

int WindowApp::run() {
    std::string error;
    if (!options_.testInput.empty()) {
        testInput_ = std::make_unique<WindowTestInput>();
        if (!testInput_->load(options_.testInput, error)) {
            std::cerr << "longshot: --test-input " << error << "\n";
            return kCannotRun;
        }
    }
    if (!options_.headless && !openWindow(error)) {
        std::cerr << "longshot: " << error << "\n";
        return kCannotRun;
    }
    if (replaying()) {
        window_.leaveMouseFree();
        window_.setTitle(replayControls_.title());
    }
    if (!options_.record.empty() && !tape_.openRecording(options_.record, error)) {
        std::cerr << "longshot: " << error << "\n";
        return kCannotRun;
    }
    bool scripted = !options_.script.empty() || options_.scriptText;
    int status = scripted ? playScripted() : playFresh();
    if (!recordingWritten() && status == 0) status = kNotWritten;
    closeWindow();
    return status;
}

bool WindowApp::openWindow(std::string& error) {
    render::WindowSettings settings;
    settings.width = options_.width > 0 ? options_.width : engine::Graphics{}.width;
    settings.height = options_.height > 0 ? options_.height : engine::Graphics{}.height;
    settings.fullscreen = options_.fullscreen;
    settings.hidden = true;  // shown when the game is ready to play
    if (!window_.open(settings, error)) return false;
    renderer_ = std::make_unique<render::Renderer>();
    static const content::Sprites kPictures;
    renderer_->setPictures(&kPictures);
    if (!renderer_->init(session::DataFolder::fontFile(options_.assets).string(), error)) {
        error = "the renderer could not start: " + error;
        return false;
    }
    softwareGl_ = isSoftwareGl(window_.renderer());
    processors_ = WindowPlatform::processors();
    appliedWidth_ = settings.width;
    appliedHeight_ = settings.height;
    appliedFullscreen_ = settings.fullscreen;
    const engine::Graphics defaults;
    gameWidth_ = defaults.width;
    gameHeight_ = defaults.height;
    gameFullscreen_ = defaults.fullScreen;
    return true;
}

void WindowApp::closeWindow() {
    renderer_.reset();  // its GL objects go while the context is still there
    window_.close();
}

int WindowApp::playFresh() {
    session::GameApp::Options options;
    options.assets = options_.assets;
    options.saveFolder =
        options_.save.empty() ? engine::defaultSaveFolder() : std::filesystem::path(options_.save);
    options.seed = options_.seed;
    saveFolder_ = options.saveFolder;
    options.headless = false;
    options.steppedNotices = replaying() || tape_.recording();
    options.logToStderr = true;
    options.consoleLevel = options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning;
    if (replaying()) {
        // A replay touches neither the player's save nor the logs of the player's own runs.
        options.saveFolder.clear();
        options.startingPrefs = tape_.replayHeader().prefs;
        options.withholdLinks = true;
    } else {
        options.logFile = runLogFile();
        options.rotateLogs = !screenshotRun_;
    }
    if (!options_.trace.empty()) {
        traceFile_.open(options_.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile_) {
            std::cerr << "longshot: cannot write the trace file " << options_.trace << "\n";
            return kCannotRun;
        }
    }
    // A recorded or replayed session keeps its trace's digest, written out or not.
    if (traceFile_.is_open() || tracesSession()) {
        // Ad notices write records from the stand-ins' thread: the recorder takes them
        // under its lock, stamped with what the main thread last published.
        ownTrace_ = std::make_unique<session::TraceRecorder>(
            traceFile_.is_open() ? &traceFile_ : nullptr, false);
        if (tracesSession()) ownTrace_->keepDigest();
        ownTrace_->setClock(session::TraceRecorder::engineClock());
        options.traceListener = ownTrace_->listener();
    }
    try {
        session::GameApp app(std::move(options));
        // The machine's own memory picks the graphics tier, as a phone's would.
        app.engine().device().memoryMB =
            replaying() ? tape_.replayHeader().memoryMB : engine::Device::systemMemoryMB();
        applyAdSettings();
        startRecording(app.engine());
        app.start(options_.startScene);
        int status = play(app, ownTrace_.get());
        // Values the save could not keep were told in the log as the store closed.
        if (app.close() > 0 && status == 0) status = kNotWritten;
        return traceWritten() ? status : kNotWritten;
    } catch (const std::exception& fault) {
        // A scene that cannot be built, a store that cannot be opened: the game cannot go on.
        std::cerr << "longshot: " << fault.what() << "\n";
        return kCannotRun;
    }
}

int WindowApp::playScripted() {
    runner::RunOptions options;
    options.script = options_.script;
    options.scriptText = options_.scriptText;
    options.assets = options_.assets;
    options.saveFolder = options_.save;
    saveFolder_ = options.saveFolder;
    options.seed = options_.seed;
    if (replaying()) {
        options.saveFolder.clear();
        options.startingPrefs = tape_.replayHeader().prefs;
    }
    options.traceFile = options_.trace;
    if (!replaying()) {
        options.logFile = runLogFile();
        options.rotateLogs = !screenshotRun_;
    }
    options.keepTraceDigest = tracesSession();
    // The runner's app exists, its outside world too, before its commands are set up: the
    // demo settings go in then, so the script's loads already follow them, and the store
    // is as the script finds it.
    options.extraCommands = [this](runner::CommandTable&) {
        applyAdSettings();
        startRecording(engine::Engine::get());
    };
    options.afterScript = [this](session::GameApp& app, session::TraceRecorder& trace) {
        if (!app.started()) {
            std::cerr << "longshot: the script " << options_.script << " does not start the game\n";
            return kCannotRun;
        }
        return play(app, &trace);
    };
    runner::ScriptRunner runner(std::move(options), std::cout, std::cerr);
    return runner.run();
}

void WindowApp::tell(engine::LogLevel level, const std::string& text) {
    if (app_) app_->engine().log().tellReaders(level, text);
    // A scripted run shows the log on no console: the player still hears of its warnings
    // and errors (of every line with --verbose), as the console of a played run shows them.
    const bool shown = level != engine::LogLevel::Info || options_.verbose;
    if (shown && (!app_ || !app_->options().logToStderr)) std::cerr << "longshot: " << text << "\n";
}

std::filesystem::path WindowApp::runLogFile() const {
    const auto folder = engine::defaultLogFolder();
    if (folder.empty()) return {};
    // A run that only takes a picture keeps one log of its own, rewritten each time, so that
    // it never moves the logs of the player's runs along and out.
    return folder / (screenshotRun_ ? "longshot.screenshot.log" : "longshot.log");
}

int WindowApp::play(session::GameApp& app, session::TraceRecorder* trace) {
    // Initialisation
    app_ = &app;
    trace_ = trace;
    engine::Engine& engine = app.engine();
    input_.tellPadTo(
        [this](engine::LogLevel level, const std::string& text) { tell(level, text); });
    controls_ = std::make_unique<WindowControls>(engine);
    // A phone's page shows its touch controls from the start; elsewhere a first finger does.
    if (!replaying() && WindowPlatform::touchScreen()) input_.startTouching();
    ads_ = std::make_unique<WindowAds>(app);
    settings_ = state::PlayerSettings::load(engine.prefs(), engine.log());
    // A screenshot is silent: its frames run faster than sound could follow.
    soundAfterFirstFrame_ = !screenshotRun_ && soundCanWait();
    if (!screenshotRun_ && !soundAfterFirstFrame_) openSound(engine);
    applyLoadedSettings();
    effects_.subscribe(engine.events());
    hud_.subscribe(engine.events());
    killCam_.subscribe(engine.events());
    if (audio_) sounds_.subscribe(engine.events(), *audio_);
    if (trace_) hitTrace_.subscribe(engine.events(), *trace_);
    lastScene_ = engine.activeScene();
    if (!tape_.recording() && !replaying())
        sessionWidth_ = window_.width(), sessionHeight_ = window_.height();
    fitBox(sessionWidth_, sessionHeight_);

    if (!screenshotRun_ && !options_.headless) window_.show();
    int status = screenshotRun_ ? takeScreenshot() : loop();

    // De-initialisation
    sounds_.unsubscribe();
    engine.setAudio(std::make_unique<engine::AudioBackend>());  // silent for the app's end
    sources_ = nullptr;
    audio_ = nullptr;
    sound_.reset();
    effects_.unsubscribe();
    hud_.unsubscribe();
    hitTrace_.unsubscribe();
    killCam_.unsubscribe();
    controls_.reset();
    ads_.reset();
    if (trace_) trace_->flush();
    trace_ = nullptr;
    input_.tellPadTo(nullptr);
    app_ = nullptr;
    return status;
}

int WindowApp::loop() {
    frameStart_ = WindowStats::Clock::now();
    nextFrame_ = frameStart_;
    realDelta_ = 0;
    WindowPlatform::answerPageQueries([this] { return pageState(); });
    return WindowPlatform::runFrames([this] { return playFrame(); }, [this] { return endLoop(); });
}

bool WindowApp::playFrame() {
    if (quitting()) return false;
    if (options_.headless) {
        update(0);  // the recording says how long each frame was
        return true;
    }
    // Update
    bool stepped = runsThisPass();
    if (stepped) update(realDelta_);
    auto updated = WindowStats::Clock::now();
    // Draw
    draw();
    stats_.frameParts(std::chrono::duration<double>(updated - frameStart_).count(),
                      std::chrono::duration<double>(WindowStats::Clock::now() - updated).count());
    stats_.firstFrameShown();
    if (soundAfterFirstFrame_) openSoundAfterFirstFrame();
    stats_.lastDraw(renderer_->lastStats());
    stats_.frameWork(
        std::chrono::duration<double>(WindowStats::Clock::now() - frameStart_).count());
    if (!WindowPlatform::pacedByDisplay())
        pace(!replaying() ? kFrameSeconds
             : stepped    ? lastReplayDelta_ / replayControls_.speed()
                          : kFrameSeconds);
    auto now = WindowStats::Clock::now();
    realDelta_ = std::chrono::duration<double>(now - frameStart_).count();
    stats_.frameInterval(realDelta_);
    frameStart_ = now;
    return true;
}

int WindowApp::endLoop() {
    std::string error;
    stats_.windowState(window_.fullscreen(), window_.vsync());
    if (!options_.stats.empty() && !stats_.write(options_.stats, window_.renderer(),
                                                 window_.width(), window_.height(), error)) {
        tell(engine::LogLevel::Error, "the stats could not be written: " + error);
        return kNotWritten;
    }
    // A played run's layout is that of the last frame drawn, for tests that play by hand.
    if (!options_.layout.empty() && !writeLayout(error)) {
        tell(engine::LogLevel::Error, "the layout could not be written: " + error);
        return kNotWritten;
    }
    return tape_.drifted() ? kDrifted : 0;
}

bool WindowApp::traceWritten() {
    if (!traceFile_.is_open()) return true;
    ownTrace_->flush();
    traceFile_.close();
    int error = ownTrace_->writeError();
    if (error == 0 && traceFile_) return true;
    std::cerr << "longshot: the trace could not be written to the file " << options_.trace
              << (error ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return false;
}

bool WindowApp::quitting() const {
    if (closeAsked_ || app_->hasQuit()) return true;
    if (replaying()) {
        if (tape_.playedOut()) return true;
        if (options_.until >= 0 && framesRun_ >= options_.until) return true;
    }
    return options_.frames >= 0 && framesRun_ >= options_.frames;
}

double WindowApp::takeInput(double realDelta) {
    if (replaying()) {
        const session::ReplayFrame& frame = tape_.nextFrame();
        input_.play(frame.commands, frame.pointer, frame.events);
        fitBox(frame.width, frame.height);
        lastReplayDelta_ = frame.realDelta;
        return frame.realDelta;
    }
    if (testInput_) testInput_->play(framesRun_, SDL_GetWindowID(window_.sdl()));
    input_.poll(window_, std::min(realDelta, kLongestFrame));
    touch_.take(input_, view_.ui, uiTargets_, box_, controls_->touchAims(view_.ui, uiTargets_),
                scopeZoomStep());
    if (tape_.recording()) {
        // Written before the frame runs: a frame that crashes the game is in the file.
        session::ReplayFrame frame;
        frame.frame = framesRun_ + 1;
        frame.realDelta = realDelta;
        frame.commands = input_.commands();
        frame.pointer = input_.pointer();
        frame.events = input_.events();
        frame.width = boxWidth_;
        frame.height = boxHeight_;
        tape_.record(frame);
    }
    return realDelta;
}

void WindowApp::update(double realDelta) {
    realDelta = takeInput(realDelta);
    const session::WindowEvents& events = input_.events();
    if (events.quit) closeAsked_ = true;
    if (events.toggleFullscreen) toggleFullscreen();
    keepStoreSafe(events);
    away_.apply(events, input_.pointer(), input_.commands().padButton, app_->engine().log());
    const bool inputHeld = away_.holdsInput();
    if (!inputHeld) killCam_.takeClick(input_);  // the veil's click goes on, and no more

    ads_->apply(inputHeld ? session::PointerEvents{} : input_.pointer(), view_.ads, box_);
    // A full-screen ad covers the app as on a phone: the game's frames and sounds stop
    // until it closes, and only the ads' notices go on. An app sent to the background
    // stops the same way.
    bool covered = ads_->cardUp() || away_.away();
    // The settings sheet takes the clicks and keys while it is up, and the Esc that closes it.
    bool sheetWasOpen = sheet_.isOpen();
    if (!covered && !inputHeld && !view_.ads.card.up) {
        sheet_.keepClearOfBanner(mrecShown(view_.ads));
        auto changed = sheet_.handle(input_, box_, sheetAnchors(), settings_);
        for (state::Setting setting : changed)
            settings_.store(app_->engine().prefs(), setting);
        if (!changed.empty()) applySettings(changed, false);
    }
    controls_->apply(input_, view_.ui, uiTargets_, box_, window_,
                     covered || inputHeld || view_.ads.card.up || sheetWasOpen || sheet_.isOpen());
    if (controls_->windowItemPressed() == WindowSettingsSheet::kWayInName) sheet_.openByPad();
    lockedNotice_.clicked(controls_->disabledClicked());
    applyFieldOfView();
    if (audio_ && soundStopped_ != covered) {
        soundStopped_ = covered;
        audio_->setSuspended(soundStopped_);
    }
    // What the stand-ins' thread writes from now on carries the frames passed so far.
    if (trace_) trace_->publishStamp();
    if (covered)
        app_->idle(std::min(realDelta, kLongestFrame));
    else
        app_->step(std::min(realDelta, kLongestFrame));
    if (trace_) trace_->flush();  // a run cut short keeps what it did
    ++framesRun_;
    checkSession();
    engine::Engine& engine = app_->engine();
    if (engine.activeScene() != lastScene_) {
        const bool bootEnded = lastScene_ == state::scenes::Splash;
        lastScene_ = engine.activeScene();
        controls_->onSceneChange();
        effects_.onSceneChange();
        hud_.onSceneChange();
        // A sheet opened over the boot screen stays up over the menu that follows it.
        if (!bootEnded) sheet_.onSceneChange();
        killCam_.onSceneChange();
        music_.onSceneChange();
        lockedNotice_.onSceneChange();
        touch_.onSceneChange();
        window_.setMouseCaptured(false);
        memoryToGiveBack_ = true;
    }
    effects_.afterFrame(static_cast<float>(realDelta));
    hud_.afterFrame(engine, static_cast<float>(realDelta));
    sheet_.age(static_cast<float>(realDelta));
    lockedNotice_.age(static_cast<float>(realDelta));
    if (!covered) killCam_.afterFrame(realDelta);
    stats_.killCams(killCam_.cam().started(), killCam_.cam().ended(), killCam_.cam().skipped());
    stats_.footfalls(sounds_.footfallsHeard());
    if (sources_) sources_->sync();
    giveBackFreedMemory();
    followGraphicsSettings();
    // A replay's clicks land where the recording's did: on the size its frames were taken on.
    if (!replaying()) fitBox(window_.width(), window_.height());
    copyOutFrame();
    WindowPlatform::afterFrame(saveFolder_);
}

bool WindowApp::scopeUp() const {
    auto* scope = app_->engine().first<shooter::AimDownSights>();
    return scope && scope->scoped();
}

int WindowApp::scopeZoomStep() const {
    auto* scope = app_->engine().first<shooter::AimDownSights>();
    return scope ? scope->zoomStep : 1;
}

void WindowApp::fitBox(int width, int height) {
    box_ = render::Letterbox::fit(width, height);
    boxWidth_ = width;
    boxHeight_ = height;
}

void WindowApp::startRecording(engine::Engine& engine) {
    if (!tape_.recording()) return;
    session::ReplayHeader header;
    header.seed = options_.seed;
    header.startScene = options_.startScene;
    header.script = options_.scriptText;
    header.scriptName = options_.script;
    header.prefs = engine.prefs().entries();
    header.memoryMB = engine.device().memoryMB;
    header.adSettings = options_.adSettings;
    header.adPacing = options_.adPacing;
    header.settingsPage = options_.settingsTab;
    // The window is open but not yet shown: its size now is what the first frame sees.
    sessionWidth_ = window_.width();
    sessionHeight_ = window_.height();
    header.width = sessionWidth_;
    header.height = sessionHeight_;
    tape_.startRecording(header);
}

void WindowApp::checkSession() {
    // What the ad services had delivered and the player had closed by the end of the frame.
    if (!tape_.recording() && !replaying()) return;
    auto* standIns = platform::StandIns::current();
    session::ReplayCheck now;
    now.frame = framesRun_;
    now.notices = standIns ? standIns->notices().delivered() : 0;
    now.closes = ads_->closesClicked();
    session::TraceMark trace;
    trace.frame = framesRun_;
    if (trace_) {
        session::TraceRecorder::Digest digest = trace_->digest();
        trace.lines = digest.lines;
        trace.hash = digest.hash;
    }
    tape_.afterFrame(now, trace, std::cerr);
}

bool WindowApp::recordingWritten() {
    if (!tape_.recording()) return true;
    int error = tape_.closeRecording();
    if (error == 0) return true;
    std::cerr << "longshot: the recording could not be written to the file " << options_.record
              << ": " << std::strerror(error) << "\n";
    return false;
}

bool WindowApp::runsThisPass() {
    if (!replaying()) return true;
    bool runs = replayControls_.poll();
    if (replayControls_.quitAsked()) closeAsked_ = true;
    if (replayControls_.changed()) window_.setTitle(replayControls_.title());
    return runs;
}

void WindowApp::keepStoreSafe(const session::WindowEvents& events) {
    // Going to the background may be the last the game sees of the player: what is saved
    // goes to the disk now.
    if (events.minimised) app_->engine().prefs().flush();
    if (events.focusLost) app_->engine().prefs().flush();
}

void WindowApp::applyAdSettings() {
    auto* standIns = platform::StandIns::current();
    if (!standIns) return;
    // The window plays against networks that pace their ads as real ones do, unless the
    // command line says otherwise; a replay's own settings already hold what it met.
    if (!replaying()) {
        const platform::StandInSettings::Serving real =
            platform::StandInSettings::RealNetworkServing;
        // A save that has seen a boot before is not a first launch.
        const bool firstLaunch = !engine::Engine::get().prefs().HasKey(state::keys::Splash);
        options_.adPacing = {
            "cap=" + std::to_string(static_cast<int>(real.capSeconds)),
            "first=" + std::to_string(firstLaunch ? static_cast<int>(real.firstSeconds) : 0),
            "rewarded-daily=" + std::to_string(real.rewardedDaily)};
    }
    WindowAds::tellPacing(*standIns);
    for (const auto& setting : options_.adPacing)
        standIns->settings().apply(setting);  // the command line's settings come after
    for (const auto& setting : options_.adSettings)
        standIns->settings().apply(setting);  // checked on the command line
}

void WindowApp::copyOutFrame() {
    // What the draw part will show, copied out of the game now.
    engine::Engine& engine = app_->engine();
    render::ViewEffects effects = controls_->viewEffects();
    effects_.addTo(effects);
    if (killCam_.running()) effects.zoom = 1;
    // The quality tier and the machine pick the shadows' detail and the pixels the 3D view
    // is drawn at, as a phone's tier would.
    const render::RenderTier tier = render::RenderTier::choose(
        {engine.graphics().textureLimit, softwareGl_, processors_, options_.renderScale,
         options_.shadowSize, WindowPlatform::inPage(), static_cast<int>(box_.view.h)});
    gatherer_.setHeldGunShown(!killCam_.running());
    gatherer_.setZonesNamed(!options_.layout.empty());
    gatherer_.setViewLines(killCam_.running() ? 0 : box_.view.h * tier.renderScale);
    gatherer_.holdStanding(
        {killCam_.running(), killCam_.cam().target(), killCam_.cam().targetFall()});
    gatherer_.gather(engine, effects, controls_->uiPointer(box_), view_, uiTargets_);
    if (!input_.lastInputTouch())
        WindowTouchControls::leaveOut(view_.ui, uiTargets_);
    else if (!killCam_.running())
        touch_.addTo(view_.ui, controls_->touchAims(view_.ui, uiTargets_), scopeUp(),
                     scopeZoomStep());
    view_.overlay = controls_->overlay(view_.scene.hasCamera);
    effects_.addTo(view_.overlay);
    WindowOfferFirst::leaveOutUnder(view_.ui, uiTargets_);
    if (killCam_.running())
        killCam_.showIn(view_);
    else {
        hud_.setTouch(input_.lastInputTouch());
        hud_.addTo(engine, view_.ui);
    }
    lockedNotice_.addTo(view_.ui);
    sheet_.keepClearOfBanner(mrecShown(view_.ads));
    sheet_.addTo(view_.ui, uiTargets_, sheetAnchors(), settings_);
    if (!sheet_.isOpen()) controls_->addFocusFrame(view_.ui, uiTargets_);
    uiTargets_.items.resize(view_.ui.items.size());  // the window's own stand for no object
    if (sheet_.isOpen()) view_.overlay.crosshair = view_.overlay.scope = false;
    view_.ads = ads_->frame();
    view_.veil.clear();
    away_.addTo(view_.veil);
    view_.textureLimit = engine.graphics().textureLimit;
    view_.pixelLights = engine.graphics().pixelLightCount;
    view_.shadowSize = tier.shadowSize;
    view_.renderScale = tier.renderScale;
    view_.scene.lightShading = tier.light;
    stats_.drawnWith(tier, processors_);
    std::vector<engine::Vec3> steps = gatherer_.takeFootfalls();
    if (audio_) {
        hearFrom(view_.scene);
        killCam_.hear(*audio_);
        sounds_.footfalls(steps, view_.scene.look.groundSurface, view_.scene.camera.eye);
    }
}

void WindowApp::openSound(engine::Engine& engine) {
    audio::SdlAudio::Prepared clips = clips_.get();
    if (menuMusic_.valid()) clips.merge(menuMusic_.get());
    auto audio = std::make_unique<audio::SdlAudio>(std::move(clips));
    audio->setLog(&engine.log());
    audio->addLater(std::async(std::launch::async, [] {
        return audio::SdlAudio::prepare(audio::ClipSynth::makeLevelMusic());
    }));
    audio->addLater(std::move(placeClips_));
    applyVolumes(*audio);  // before the first sound, so that a silenced channel never sounds
    std::string soundError;
    // A replay without a window opens no sound device, but its sound is given the
    // same clips to play, and says in the log what the window's said.
    if (!options_.headless && !audio->open(soundError))
        tell(engine::LogLevel::Warning, soundError + "; playing without sound");
    audio_ = audio.get();
    sound_ = std::move(audio);
    auto sources = std::make_unique<WindowAudioSources>(*audio_);
    sources_ = sources.get();
    engine.setAudio(std::move(sources));
    resumeLoops(engine);
    // An ad already up when the device opens (a script's) covers the sound from the
    // first moment, not from the first frame.
    soundStopped_ = ads_->cardUp();
    audio_->setSuspended(soundStopped_);
}

bool WindowApp::soundCanWait() const {
    // Only a boot of the player's own: a script's or a recorded session's first frame may
    // already play a sound, and a page has no thread to make the clips on while it draws.
    const bool scripted = !options_.script.empty() || options_.scriptText;
    return !scripted && !tracesSession() && !options_.headless && !WindowPlatform::inPage();
}

void WindowApp::openSoundAfterFirstFrame() {
    soundAfterFirstFrame_ = false;
    auto waitFrom = WindowStats::Clock::now();
    openSound(app_->engine());
    sounds_.subscribe(app_->engine().events(), *audio_);
    // The wait is the boot's, not the game's: the next frame is as long as it would have been.
    auto waited = WindowStats::Clock::now() - waitFrom;
    frameStart_ += waited;
    nextFrame_ += waited;
}

void WindowApp::giveBackFreedMemory() {
    // What start-up and a scene's loading freed goes back once the clips made beside the
    // game are all in: their making frees as much again.
    const bool stillMaking = soundAfterFirstFrame_ || (audio_ && audio_->making());
    if (!memoryToGiveBack_ || stillMaking) return;
    WindowPlatform::giveBackFreedMemory();
    memoryToGiveBack_ = false;
}

void WindowApp::resumeLoops(engine::Engine& engine) {
    // Loops that started before the sound device opened (the boot's music) are heard from
    // now on; the sources themselves are not played again, so nothing of the game changes.
    for (const auto& component : engine.componentsOf("AudioSource")) {
        auto& source = static_cast<engine::AudioSource&>(*component);
        if (source.loop && source.isPlaying() && source.isLive())
            sources_->play(source, source.clip, false);
    }
}

void WindowApp::hearFrom(const render::SceneFrame& scene) {
    // The player's ears are where the camera is (the kill cam's, while it runs); the music
    // is the menu's theme until a level is played, then the place's air and the level's bed.
    audio_->takeReady();
    if (scene.hasCamera)
        audio_->setListener(scene.camera.eye, scene.camera.rotation);
    else
        audio_->clearListener();
    music_.follow(app_->engine(), *audio_);
}

void WindowApp::followGraphicsSettings() {
    // A resolution the game asks for is the window's size unless the command line fixed
    // one; the player's own choice holds until the game asks again.
    const engine::Graphics& g = app_->engine().graphics();
    if (options_.width > 0 || screenshotRun_ || WindowPlatform::inPage()) return;
    if (g.width == gameWidth_ && g.height == gameHeight_ && g.fullScreen == gameFullscreen_) return;
    gameWidth_ = g.width;
    gameHeight_ = g.height;
    gameFullscreen_ = g.fullScreen;
    if (g.width > 0 && g.height > 0) {
        window_.setSize(g.width, g.height, g.fullScreen);
        appliedWidth_ = g.width;
        appliedHeight_ = g.height;
        appliedFullscreen_ = g.fullScreen;
    }
}

void WindowApp::applyLoadedSettings() {
    sheet_.setSizes(windowSizes());
    std::vector<state::Setting> all;
    for (const auto& rule : state::settingRules())
        all.push_back(rule.setting);
    applySettings(all, true);
    WindowSettingsSheet::Page page;
    if (WindowSettingsSheet::pageNamed(options_.settingsTab, page)) sheet_.openOn(page);
}

void WindowApp::applySettings(const std::vector<state::Setting>& changed, bool atStart) {
    using state::Setting;
    auto has = [&](Setting s) {
        return std::find(changed.begin(), changed.end(), s) != changed.end();
    };
    LookSettings look;
    look.degreesPerPixel = static_cast<float>(settings_.get(Setting::MouseSensitivity)) / 1000.0f;
    look.scopedShare = static_cast<float>(settings_.get(Setting::ScopedSensitivity)) / 100.0f;
    look.invertY = settings_.flag(Setting::InvertY);
    controls_->setLook(look);
    input_.setBindings(WindowBindings(settings_));
    input_.setPadAimStick(settings_.get(Setting::PadAimStick) == 1 ? WindowPad::AimStick::Left
                                                                   : WindowPad::AimStick::Right);
    hud_.setBindings(WindowBindings(settings_));
    if (audio_) {
        float master = settings_.volume(Setting::MasterVolume);
        audio_->setBusVolume(audio::SoundBus::Effects,
                             master * settings_.volume(Setting::EffectsVolume));
        audio_->setBusVolume(audio::SoundBus::Music,
                             master * settings_.volume(Setting::MusicVolume));
        audio_->setBusVolume(audio::SoundBus::Interface,
                             master * settings_.volume(Setting::InterfaceVolume));
    }
    // The frame loop starts without vertical sync: only a change of it goes to the driver.
    const bool vsync = settings_.flag(Setting::Vsync);
    if (has(Setting::Vsync) && !screenshotRun_ && !options_.headless && vsync != window_.vsync() &&
        !window_.setVsync(vsync))
        app_->engine().log().warning(std::string("the display cannot turn vertical sync ") +
                                     (vsync ? "on" : "off") + " here");
    if (has(Setting::Fullscreen) || has(Setting::WindowWidth) || has(Setting::WindowHeight))
        applyWindowSettings(atStart);
}

void WindowApp::applyVolumes(audio::SdlAudio& audio) const {
    using state::Setting;
    float master = settings_.volume(Setting::MasterVolume);
    audio.setBusVolume(audio::SoundBus::Effects, master * settings_.volume(Setting::EffectsVolume));
    audio.setBusVolume(audio::SoundBus::Music, master * settings_.volume(Setting::MusicVolume));
    audio.setBusVolume(audio::SoundBus::Interface,
                       master * settings_.volume(Setting::InterfaceVolume));
}

void WindowApp::applyWindowSettings(bool atStart) {
    using state::Setting;
    // A picture keeps the size asked for; a page's canvas, the page's.
    if (screenshotRun_ || options_.headless || WindowPlatform::inPage()) return;
    // At the start the command line's own size and full screen come first.
    int width = settings_.get(Setting::WindowWidth), height = settings_.get(Setting::WindowHeight);
    if (atStart && options_.width > 0) width = appliedWidth_, height = appliedHeight_;
    bool full = settings_.flag(Setting::Fullscreen) || (atStart && options_.fullscreen);
    if (width == appliedWidth_ && height == appliedHeight_ && full == window_.fullscreen()) return;
    window_.setSize(width, height, full);
    appliedWidth_ = width;
    appliedHeight_ = height;
    appliedFullscreen_ = full;
}

void WindowApp::toggleFullscreen() {
    bool full = !window_.fullscreen();
    window_.setSize(appliedWidth_, appliedHeight_, full);
    appliedFullscreen_ = full;
    // Remembered for the next start, as the sheet's own switch is.
    settings_.set(state::Setting::Fullscreen, full ? 1 : 0);
    settings_.store(app_->engine().prefs(), state::Setting::Fullscreen);
}

void WindowApp::applyFieldOfView() {
    // The kit's scope widens the view back to its normal field once it is let go: that is
    // the one the player sets.
    engine::Engine& engine = app_->engine();
    if (engine.activeScene() != state::scenes::GamePlay) return;
    auto* sights = engine.first<shooter::AimDownSights>();
    if (sights)
        sights->normalFieldOfView = static_cast<float>(settings_.get(state::Setting::FieldOfView));
}

WindowSettingsSheet::Anchors WindowApp::sheetAnchors() const {
    WindowSettingsSheet::Anchors anchors;
    if (view_.ads.card.up) return anchors;
    auto menu = menu::GamePlayManager::instance;
    anchors.settingsPanel = menu && menu->SettingPanel && menu->SettingPanel->activeInHierarchy();
    auto level = level::GameManager::instance;
    anchors.pausePanel = level && level->PausePanel && level->PausePanel->activeInHierarchy();
    return anchors;
}

std::vector<std::pair<int, int>> WindowApp::windowSizes() const {
    static const std::pair<int, int> kCommon[] = {{960, 540},   {1024, 576}, {1280, 720},
                                                  {1366, 768},  {1600, 900}, {1920, 1080},
                                                  {2560, 1440}, {3840, 2160}};
    int screenW = 0, screenH = 0;
    bool known = window_.desktopSize(screenW, screenH);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& size : kCommon)
        if (!known || (size.first <= screenW && size.second <= screenH) || size.first == 1280)
            sizes.push_back(size);
    std::pair<int, int> set{settings_.get(state::Setting::WindowWidth),
                            settings_.get(state::Setting::WindowHeight)};
    if (std::find(sizes.begin(), sizes.end(), set) == sizes.end()) sizes.push_back(set);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

void WindowApp::draw() {
    renderer_->draw(view_, window_.width(), window_.height(), render::DrawTarget::Window);
    window_.swap();
}

void WindowApp::pace(double seconds) {
    nextFrame_ += std::chrono::duration_cast<WindowStats::Clock::duration>(
        std::chrono::duration<double>(seconds));
    auto now = WindowStats::Clock::now();
    // After a long frame the loop starts its count again rather than racing to catch up.
    if (nextFrame_ < now - std::chrono::milliseconds(50)) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
}

int WindowApp::takeScreenshot() {
    int frames = options_.frames >= 0 ? options_.frames : kScreenshotFrames;
    for (int i = 0; i < frames && !app_->hasQuit(); ++i)
        update(kFrameSeconds);
    int width = options_.width > 0 ? options_.width : app_->engine().graphics().width;
    int height = options_.height > 0 ? options_.height : app_->engine().graphics().height;
    box_ = render::Letterbox::fit(width, height);
    copyOutFrame();
    renderer_->draw(view_, width, height, render::DrawTarget::Picture);
    std::string error;
    if (!render::writePng(options_.screenshot, renderer_->width(), renderer_->height(),
                          renderer_->readPixels(), error)) {
        tell(engine::LogLevel::Error, "the screenshot could not be written: " + error);
        return kNotWritten;
    }
    if (!options_.layout.empty() && !writeLayout(error)) {
        std::cerr << "longshot: the layout could not be written: " << error << "\n";
        return kNotWritten;
    }
    return 0;
}

std::string WindowApp::pageState() const {
    nlohmann::ordered_json out;
    engine::Engine& engine = app_->engine();
    out["scene"] = engine.activeScene();
    out["frames"] = framesRun_;
    out["away"] = away_.away();
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const auto& [key, value] : engine.prefs().entries())
        prefs[key] = value;
    out["prefs"] = std::move(prefs);
    out["layout"] = layout();
    return out.dump();
}

bool WindowApp::writeLayout(std::string& error) const {
    std::ofstream file(options_.layout);
    file << layout().dump(1) << "\n";
    if (!file) {
        error = options_.layout + ": cannot write";
        return false;
    }
    return true;
}

nlohmann::ordered_json WindowApp::layout() const {
    // Every UI element of the shot, in drawing order, in the picture's pixels.
    static const char* const looks[] = {"", "normal", "hover", "pressed", "disabled"};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (size_t i = 0; i < view_.ui.items.size(); ++i) {
        const render::UiItem& item = view_.ui.items[i];
        auto object = uiTargets_.items[i].lock();
        render::Rect r = box_.toWindow(item.rect);
        nlohmann::ordered_json j;
        j["path"] = object ? object->path() : item.name;
        j["rect"] = {r.x, r.y, r.w, r.h};
        if (item.hasImage) {
            const render::Rgba& c = item.imageColour;
            j["colour"] = {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255),
                           std::lround(c.a * 255)};
            j["sprite"] = item.sprite;
        }
        if (item.hasText) j["text"] = item.text;
        if (item.hasSlider) j["slider"] = item.sliderFraction;
        j["button"] = looks[static_cast<int>(item.button)];
        if (item.turned) j["turned"] = true;
        items.push_back(std::move(j));
    }
    nlohmann::ordered_json out;
    out["width"] = renderer_->width();
    out["height"] = renderer_->height();
    out["scene"] = app_->engine().activeScene();
    out["camera"] = view_.scene.hasCamera;
    out["fieldOfView"] = view_.scene.camera.fieldOfView;
    const render::SceneFrame& scene = view_.scene;
    const render::CameraView& camera = scene.camera;
    out["eye"] = {camera.eye.x, camera.eye.y, camera.eye.z};
    engine::Vec3 forward = camera.rotation.rotate({0, 0, 1});
    out["forward"] = {forward.x, forward.y, forward.z};
    out["fieldOfView"] = camera.fieldOfView;
    out["shapes"] = scene.meshes.size();
    out["zones"] = zoneLayout(scene, box_);
    out["overlay"] = {{"crosshair", view_.overlay.crosshair}, {"scope", view_.overlay.scope}};
    out["kill_cam"] = {{"running", killCam_.running()},
                       {"progress", killCam_.running() ? killCam_.cam().progress() : 0.0f},
                       {"target_parts", targetPartLayout(scene, box_)}};
    out["items"] = std::move(items);
    out["ads"] = adLayout(view_.ads, box_);
    nlohmann::ordered_json veil = nlohmann::ordered_json::array();
    for (const auto& item : view_.veil) {
        render::Rect r = box_.toWindow(item.rect);
        nlohmann::ordered_json j;
        j["path"] = item.name;
        j["rect"] = {r.x, r.y, r.w, r.h};
        if (item.hasText) j["text"] = item.text;
        veil.push_back(std::move(j));
    }
    out["veil"] = std::move(veil);
    return out;
}

}  // namespace window
