#include "window/WindowPlatform.h"

#include <algorithm>
#include <iostream>
#include <thread>

#ifdef __EMSCRIPTEN__

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>

namespace window {

namespace {

// The frames the page's callback plays, and how the loop ends.
struct PageLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool ended = false;
};

PageLoop* pageLoop = nullptr;

// The browser gives threads no priorities: work meant to yield to the game's start waits
// for the page's first frame instead, at most this long, so that a start which itself waits
// for that work only loses this much.
constexpr auto kBackgroundWaitLimit = std::chrono::seconds(2);
std::mutex firstFrameLock;
std::condition_variable firstFrameShown;
bool firstFramePlayed = false;

void tellFirstFrame() {
    std::lock_guard<std::mutex> hold(firstFrameLock);
    if (firstFramePlayed) return;
    firstFramePlayed = true;
    firstFrameShown.notify_all();
}
std::function<std::string()> pageState;
std::string lastAnswer;  // kept until the page's next question

// The save folder's files as last sent to the browser's storage: size and change time.
std::map<std::string, std::pair<long long, long long>> sentFiles;
bool syncing = false, syncAgain = false;

void endLoop(bool finish) {
    emscripten_cancel_main_loop();
    pageLoop->ended = true;
    int status = finish ? pageLoop->finish() : 2;
    std::cerr << "longshot: the game has ended (status " << status << ")\n";
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        status);
}

void playOneFrame() {
    if (!pageLoop || pageLoop->ended) return;
    try {
        if (!pageLoop->frame()) endLoop(true);
        tellFirstFrame();
    } catch (const std::exception& fault) {
        // Off the desktop's stack, the page's callback is where the game's last fault lands.
        std::cerr << "longshot: " << fault.what() << "\n";
        endLoop(false);
    }
}

void onPageFrame(void*) {
    playOneFrame();
}

// The game is made for a screen held sideways: held upright it shows as a strip across the
// middle, and the bar above it asks the player to turn the phone. The page's own words,
// outside the canvas, so that nothing of the game is covered.
void showTurnPrompt() {
    EM_ASM({
        if (document.getElementById("longshot-turn")) return;
        var style = document.createElement("style");
        style.textContent =
            "#longshot-turn{display:none;position:fixed;left:0;right:0;top:0;" +
            "height:calc(50vh - 28.125vw);align-items:center;justify-content:center;" +
            "flex-direction:column;color:#f0d060;font:bold 22px sans-serif;text-align:center;" +
            "pointer-events:none;z-index:5}" +
            "#longshot-turn span{display:block;font-size:48px;margin-bottom:8px}" +
            "@media (orientation:portrait){#longshot-turn{display:flex}}";
        document.head.appendChild(style);
        var prompt = document.createElement("div");
        prompt.id = "longshot-turn";
        prompt.innerHTML = "<span>&#x21bb;</span>Turn your phone sideways<br>for the full view";
        document.body.appendChild(prompt);
    });
}

// A hidden page (another tab, a phone's home screen) is a minimised window: the game
// pauses under its veil and writes its save. The browser runs no frames for a hidden page,
// so the frame that sees it go is played at once.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* change, void*) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change->hidden ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    event.window.windowID = window ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&event);
    if (change->hidden) playOneFrame();
    return EM_FALSE;
}

extern "C" void longshotSyncDone() {
    syncing = false;
    if (syncAgain) {
        syncAgain = false;
        WindowPlatform::afterFrame({});
    }
}

void startSync() {
    syncing = true;
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                if (error) console.warn("longshot: the save could not be stored: " + error);
                Module.savesSynced = (Module.savesSynced || 0) + 1;
                Module.ccall("longshotSyncDone", null, [], []);
            });
    });
}

}  // namespace

int WindowPlatform::runFrames(const std::function<bool()>& frame,
                              const std::function<int()>& finish) {
    static PageLoop loop;
    loop.frame = frame;
    loop.finish = finish;
    pageLoop = &loop;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    showTurnPrompt();
    emscripten_set_beforeunload_callback(nullptr, [](int, const void*, void*) -> const char* {
        playOneFrame();
        return nullptr;
    });
    // The callers' frames stay where they are on the stack, for the frames to use: the
    // browser's calls from now on start below them.
    EM_ASM(
        {
            var kept = $0;
            addOnPostRun(function() { stackRestore(kept); });
        },
        emscripten_stack_get_current() - 1024);
    emscripten_set_main_loop_arg(onPageFrame, nullptr, 0, 1);
    return 0;  // never reached: the line above hands the page back to the browser
}

bool WindowPlatform::pacedByDisplay() {
    return true;
}

int WindowPlatform::processors() {
    return std::max(1, EM_ASM_INT({ return navigator.hardwareConcurrency || 1; }));
}

void WindowPlatform::lowerThisThreadsPriority() {
    std::unique_lock<std::mutex> hold(firstFrameLock);
    firstFrameShown.wait_for(hold, kBackgroundWaitLimit, [] { return firstFramePlayed; });
}

void WindowPlatform::giveBackFreedMemory() {}

bool WindowPlatform::inPage() {
    return true;
}

bool WindowPlatform::touchScreen() {
    return EM_ASM_INT({
               return navigator.maxTouchPoints > 0 && window.matchMedia &&
                      window.matchMedia("(pointer: coarse)").matches;
           }) != 0;
}

void WindowPlatform::afterFrame(const std::filesystem::path& saveFolder) {
    static std::filesystem::path folder;
    if (!saveFolder.empty()) folder = saveFolder;
    std::error_code error;
    std::map<std::string, std::pair<long long, long long>> now;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto size = entry.file_size(error);
        if (error) continue;
        auto time = entry.last_write_time(error).time_since_epoch().count();
        now[entry.path().filename().string()] = {static_cast<long long>(size),
                                                 static_cast<long long>(time)};
    }
    if (now == sentFiles) return;
    if (syncing) {
        syncAgain = true;
        return;
    }
    sentFiles = std::move(now);
    startSync();
}

void WindowPlatform::answerPageQueries(std::function<std::string()> state) {
    pageState = std::move(state);
}

}  // namespace window

extern "C" EMSCRIPTEN_KEEPALIVE const char* longshot_page_state() {
    window::lastAnswer = window::pageState ? window::pageState() : std::string("null");
    return window::lastAnswer.c_str();
}

#else  // the desktop

#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace window {

namespace {
constexpr int kBackgroundNice = 10;  // a smaller share of the processors than the game's
}  // namespace

int WindowPlatform::runFrames(const std::function<bool()>& frame,
                              const std::function<int()>& finish) {
    while (frame()) {
    }
    return finish();
}

bool WindowPlatform::pacedByDisplay() {
    return false;
}

int WindowPlatform::processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&set));
}

void WindowPlatform::lowerThisThreadsPriority() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kBackgroundNice);
}

void WindowPlatform::giveBackFreedMemory() {
#ifdef __GLIBC__
    // The sounds' threads each free into an arena of their own, which glibc keeps whole.
    ::malloc_trim(0);
#endif
}

bool WindowPlatform::inPage() {
    return false;
}

bool WindowPlatform::touchScreen() {
    return false;
}

void WindowPlatform::afterFrame(const std::filesystem::path&) {}

void WindowPlatform::answerPageQueries(std::function<std::string()>) {}

}  // namespace window

#endif
