#include "render/GlWindow.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>

#include "render/AppIcon.h"
#include "render/Gl.h"

namespace render {

namespace {

// SDL falls back to drivers that show nothing when there is no display; a window nobody
// can see is no window, unless the user asked for such a driver by name.
bool showsNothing(const char* driver) {
    // Only the variable's presence is tested, so a value of any kind skips the check below.
    if (std::getenv("SDL_VIDEODRIVER")) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Needs a current context. Both numbers start at 0, so a driver too old to know these queries
// fails the test: 4.1 passes on its major number, 3.2 fails on its minor.
bool glVersionAtLeast(int major, int minor) {
    GLint gotMajor = 0, gotMinor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &gotMajor);
    glGetIntegerv(GL_MINOR_VERSION, &gotMinor);
    return gotMajor > major || (gotMajor == major && gotMinor >= minor);
}

}  // namespace

GlWindow::~GlWindow() {
    close();
}

bool GlWindow::open(const WindowSettings& settings, std::string& error) {
    // The click that brings the window to the front is a click on the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    videoUp_ = true;
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        error = "no display to open a window on (DISPLAY is not set; run under X or Xvfb)";
        close();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl::kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window takes finished pictures only: what needs depth is drawn off it, and
    // software OpenGL copies into a window without depth many times faster.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window_) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        close();
        return false;
    }
    showIcon();
    fullscreen_ = settings.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no usable OpenGL 3.3 (") + SDL_GetError() + ")";
        close();
        return false;
    }
    if (!gl::kEs && !glVersionAtLeast(gl::kMajor, gl::kMinor)) {
        error = std::string("no usable OpenGL 3.3 (the driver offers ") +
                reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")";
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop paces itself
    return true;
}

void GlWindow::showIcon() {
    std::vector<uint8_t> pixels = AppIcon::rgba();
    // The surface borrows the vector's memory instead of copying it, so `pixels` must live until
    // the surface is freed. A row is kSize * 4 bytes, four to a pixel.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), AppIcon::kSize, AppIcon::kSize, 32,
                                           AppIcon::kSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;  // a window without its icon still plays
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

// The context goes before its window, and the window before the video. Each step is guarded and
// reset, so this works on a half-opened window and when called twice.
void GlWindow::close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoUp_ = false;
    }
}

void GlWindow::show() {
    SDL_ShowWindow(window_);
}

void GlWindow::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

int GlWindow::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::setSize(int width, int height, bool fullscreen) {
    // A window never opened (a replay played without one) keeps its state and asks SDL for
    // nothing; so with the mouse.
    if (!window_) {
        fullscreen_ = fullscreen;
        return;
    }
    if (fullscreen != fullscreen_) {
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullscreen_ = fullscreen;
    }
    if (!fullscreen) SDL_SetWindowSize(window_, width, height);
}

bool GlWindow::setVsync(bool on) {
    // Adaptive sync first, where the driver has it: a late frame tears rather than waits.
    bool done = (on && SDL_GL_SetSwapInterval(-1) == 0) || SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
    if (done) vsync_ = on;
    return done;
}

bool GlWindow::desktopSize(int& width, int& height) const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

void GlWindow::setMouseCaptured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    if (window_ && grabs_) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

std::string GlWindow::videoDriver() const {
    // SDL gives null when no video driver is up, and a std::string must not be built from null.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string GlWindow::renderer() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace render
