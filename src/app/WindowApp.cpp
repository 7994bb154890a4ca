/*
 * Runs the game in a window: each turn of the loop polls input, hands it to the controls, runs an
 * engine frame, copies the result into view_, draws that copy and waits for the next frame's time.
 * A screenshot run uses the same update but a hidden window, fixed time steps and no waiting. The
 * window must open before the renderer starts, and both come before the engine.
 */
#include "app/WindowApp.h"

#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameClasses.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "render/PngFile.h"
#include "render/SdlAudio.h"

namespace app {

namespace {

constexpr int kCannotRun = 2;
constexpr int kNotWritten = 1;
constexpr int kScreenshotFrames = 1;  // frames before a screenshot when none are asked for
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBootScene = "splash";

void logToStderr(engine::LogLevel level, const std::string& text) {
    std::cerr << "[" << engine::logLevelName(level) << "] " << text << "\n";
}

}  // namespace

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {
    screenshotRun_ = !options_.screenshot.empty();
}

// Early returns from run leave the cleaning up to this call; after a normal end it finds the
// engine already gone and skips it.
WindowApp::~WindowApp() {
    shutdown();
}

int WindowApp::run() {
    // Initialisation
    std::string error;
    if (!initialise(error)) {
        std::cerr << "longshot: " << error << "\n";
        return kCannotRun;
    }
    if (screenshotRun_)
        return takeScreenshot();

    // The frame loop
    frameStart_ = WindowStats::Clock::now();
    nextFrame_ = frameStart_;
    // The first frame gets no elapsed time, as nothing has been measured yet.
    double realDelta = 0;
    while (!quitting()) {
        // Update
        update(realDelta);
        // Draw
        draw();
        window_.swap();
        stats_.firstFrameShown();
        // Taken before pace, so it counts the work alone; the interval below includes the wait.
        stats_.frameWork(
            std::chrono::duration<double>(WindowStats::Clock::now() - frameStart_).count());
        pace();
        auto now = WindowStats::Clock::now();
        realDelta = std::chrono::duration<double>(now - frameStart_).count();
        stats_.frameInterval(realDelta);
        // The same reading ends one frame and starts the next, so no time is lost between them.
        frameStart_ = now;
    }

    // De-initialisation
    if (!options_.stats.empty() &&
        !stats_.write(options_.stats, window_.renderer(), window_.width(), window_.height(), error))
        std::cerr << "longshot: " << error << "\n";
    // Comes after the statistics, which still ask the window for its renderer and size.
    shutdown();
    return 0;
}

bool WindowApp::initialise(std::string& error) {
    render::WindowSettings settings;
    // A size of zero or less on the command line means the engine's own default.
    settings.width = options_.width > 0 ? options_.width : engine::Graphics{}.width;
    settings.height = options_.height > 0 ? options_.height : engine::Graphics{}.height;
    settings.fullscreen = options_.fullscreen;
    settings.hidden = screenshotRun_;
    if (!window_.open(settings, error))
        return false;
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->init(kFontPath, error)) {
        error = "the renderer could not start: " + error;
        return false;
    }
    if (!startEngine(error))
        return false;
    // Records what the window already has, so followGraphicsSettings acts only when the game asks
    // for something different.
    appliedWidth_ = settings.width;
    appliedHeight_ = settings.height;
    appliedFullscreen_ = settings.fullscreen;
    return true;
}

bool WindowApp::startEngine(std::string& error) {
    engine::EngineServices services;
    services.os = std::make_unique<engine::SystemOsBackend>([this] { quitAsked_ = true; });
    auto audio = std::make_unique<render::SdlAudio>();
    std::string soundError;
    // No sound is not fatal: the engine gets the audio object either way, and a screenshot run
    // does not try to open the device.
    if (!screenshotRun_ && !audio->open(soundError))
        std::cerr << "longshot: " << soundError << "; playing without sound\n";
    // Kept before ownership passes to the engine; valid until the engine is destroyed, when
    // shutdown clears it.
    audio_ = audio.get();
    services.audio = std::move(audio);
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    engine_->log().addSink(logToStderr);
    engine_->device().memoryMB = engine::Device::systemMemoryMB();
    // Opened ahead of the first scene load, so the events of loading are recorded.
    openTrace();
    registerGameClasses(engine_->registry());
    controls_ = std::make_unique<WindowControls>(*engine_);
    engine_->trace().addListener([this](const std::string& kind, const engine::Trace::Fields&) {
        if (kind == "fire")
            controls_->onShot();
    });

    loader_ = std::make_unique<engine::SceneLoader>(
        std::filesystem::path(options_.assets) / "scenes", engine_->registry());
    engine_->setSceneBuilder(
        [this](engine::Engine& e, const std::string& scene) { loader_->build(e, scene); });
    try {
        // The boot scene is loaded first even when another start scene is asked for. A scene fault
        // in either stops the start with its text as the error.
        engine_->loadSceneNow(kBootScene);
        if (options_.startScene != kBootScene)
            engine_->loadSceneNow(options_.startScene);
    } catch (const engine::SceneError& fault) {
        error = fault.what();
        return false;
    }
    // Without this the first update would take the scene already loaded for a change of scene.
    lastScene_ = engine_->activeScene();
    return true;
}

void WindowApp::openTrace() {
    if (options_.trace.empty())
        return;
    trace_.open(options_.trace);
    engine_->trace().addListener(
        [this](const std::string& kind, const engine::Trace::Fields& fields) {
            // An ordered object keeps insertion order, so lines begin with frame, time and kind.
            // An event field with one of those names would replace its value.
            nlohmann::ordered_json line;
            line["frame"] = engine_->time().frameCount;
            line["time"] = engine_->time().realTime;
            line["kind"] = kind;
            for (const auto& [key, value] : fields.items())
                line[key] = value;
            trace_ << line.dump() << "\n";
            // Flushed line by line, so the file is complete up to the last event even if the
            // program dies.
            trace_.flush();
        });
    // Log lines are sent through the trace and so reach the listener above. A trace listener must
    // therefore not log, or the two would call each other without end.
    engine_->log().addSink([this](engine::LogLevel level, const std::string& text) {
        engine_->trace().emit("log", {{"level", engine::logLevelName(level)}, {"text", text}});
    });
}

bool WindowApp::quitting() const {
    if (quitAsked_ || engine_->os().quitRequested())
        return true;
    // A negative count means no limit. With 3, frames run while framesRun_ is 0, 1 and 2; with 0,
    // the loop does not start.
    return options_.frames >= 0 && framesRun_ >= options_.frames;
}

void WindowApp::update(double realDelta) {
    input_.poll(window_);
    const WindowEvents& events = input_.events();
    if (events.quit)
        quitAsked_ = true;
    if (events.minimised)
        audio_->setSuspended(true);
    if (events.restored)
        audio_->setSuspended(false);
    // The applied values are left as they are: they follow the game's own setting, so
    // followGraphicsSettings sees no difference and does not undo the player's switch.
    if (events.toggleFullscreen)
        window_.setSize(appliedWidth_, appliedHeight_, !window_.fullscreen());

    // Input is judged against the layout and letterbox of the previous frame, which is the picture
    // the player was reacting to.
    controls_->apply(input_, view_.ui, box_, window_, static_cast<float>(realDelta));
    try {
        // After a stall of 2 seconds the game advances by 0.1; the controls still get the full
        // time.
        engine_->frame(std::min(realDelta, kLongestFrame));
    } catch (const engine::SceneError& fault) {
        // A scene the game switched to cannot be built: the program cannot go on.
        std::cerr << "longshot: " << fault.what() << "\n";
        quitAsked_ = true;
    }
    ++framesRun_;
    if (engine_->activeScene() != lastScene_) {
        lastScene_ = engine_->activeScene();
        controls_->onSceneChange();
        window_.setMouseCaptured(false);
    }
    controls_->afterFrame(static_cast<float>(realDelta));
    audio_->sync();
    followGraphicsSettings();

    // What the draw part will show, copied out of the game now.
    box_ = render::Letterbox::fit(window_.width(), window_.height());
    view_.scene = render::buildScene(*engine_, controls_->viewEffects());
    view_.ui = render::layoutUi(*engine_, controls_->uiPointer(box_));
    view_.overlay = controls_->overlay(view_.scene.hasCamera);
    view_.textureLimit = engine_->graphics().textureLimit;
    view_.pixelLights = engine_->graphics().pixelLightCount;
}

void WindowApp::followGraphicsSettings() {
    // The game's resolution is the window's size unless the command line fixed one.
    const engine::Graphics& g = engine_->graphics();
    if (options_.width > 0 || screenshotRun_)
        return;
    if (g.width == appliedWidth_ && g.height == appliedHeight_ &&
        g.fullScreen == appliedFullscreen_)
        return;
    // A size that is not positive is ignored and not recorded, so the comparison is made again
    // next frame.
    if (g.width > 0 && g.height > 0) {
        window_.setSize(g.width, g.height, g.fullScreen);
        appliedWidth_ = g.width;
        appliedHeight_ = g.height;
        appliedFullscreen_ = g.fullScreen;
    }
}

void WindowApp::draw() {
    renderer_->draw(view_, window_.width(), window_.height());
    renderer_->present(window_.width(), window_.height());
}

void WindowApp::pace() {
    // Counted from the last deadline rather than from now, so lateness does not add up: waking 2
    // ms late makes the next wait 2 ms shorter.
    nextFrame_ += std::chrono::duration_cast<WindowStats::Clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    auto now = WindowStats::Clock::now();
    // After a long frame the loop starts its count again rather than racing to catch up.
    if (nextFrame_ < now - std::chrono::milliseconds(50))
        nextFrame_ = now;
    // Returns at once for a deadline already past, which is how a delay of up to 50 ms is made up.
    std::this_thread::sleep_until(nextFrame_);
}

int WindowApp::takeScreenshot() {
    int frames = options_.frames >= 0 ? options_.frames : kScreenshotFrames;
    // A fixed step instead of measured time makes the picture independent of the machine's speed:
    // 60 frames are one second of play.
    for (int i = 0; i < frames && !quitAsked_ && !engine_->os().quitRequested(); ++i)
        update(kFrameSeconds);
    int width = options_.width > 0 ? options_.width : engine_->graphics().width;
    int height = options_.height > 0 ? options_.height : engine_->graphics().height;
    box_ = render::Letterbox::fit(width, height);
    // The last update laid the interface out for the window's size; the picture may have another,
    // so it is done again for that.
    view_.ui = render::layoutUi(*engine_, controls_->uiPointer(box_));
    renderer_->draw(view_, width, height);
    std::string error;
    if (!render::writePng(options_.screenshot, renderer_->width(), renderer_->height(),
                          renderer_->readPixels(), error)) {
        std::cerr << "longshot: the screenshot could not be written: " << error << "\n";
        return kNotWritten;
    }
    shutdown();
    return 0;
}

void WindowApp::shutdown() {
    if (engine_) {
        // The engine's last steps may still emit trace events, and the listener uses controls_,
        // which in turn was built on the engine. Hence shutdown first, then the controls, then the
        // engine.
        engine_->shutdown();
        controls_.reset();
        engine_.reset();
        audio_ = nullptr;
    }
    renderer_.reset();  // its GL objects go while the context is still there
    window_.close();
}

}  // namespace app
