#pragma once

#include <string>

struct SDL_Window;

namespace render {

struct WindowSettings {
    std::string title = "Longshot";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // until show(); screenshots draw without ever showing it
};

// The SDL window and its OpenGL 3.3 core context. Opening fails with a reason, never a
// crash, when there is no display or no usable OpenGL.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    bool open(const WindowSettings& settings, std::string& error);
    void close();
    void swap();
    void show();
    void setTitle(const std::string& title);

    // The drawable's size in pixels.
    int width() const;
    int height() const;
    void setSize(int width, int height, bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // Whether a frame waits for the screen's refresh when it is shown; false when the
    // driver cannot do as asked.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }
    // The screen's own size, in pixels; false when SDL cannot tell.
    bool desktopSize(int& width, int& height) const;
    // Captured, the view holds the mouse; with the grab left out (a replay, whose input
    // comes from its recording) the real mouse stays free all the same.
    void setMouseCaptured(bool captured);
    void leaveMouseFree() { grabs_ = false; }
    bool mouseCaptured() const { return captured_; }

    SDL_Window* sdl() const { return window_; }
    std::string videoDriver() const;
    std::string renderer() const;  // the OpenGL renderer's name

private:
    void showIcon();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoUp_ = false;
    bool fullscreen_ = false;
    bool captured_ = false;
    bool vsync_ = false;  // the frame loop paces itself unless told otherwise
    bool grabs_ = true;
};

}  // namespace render
