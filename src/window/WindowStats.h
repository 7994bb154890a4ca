#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "render/RenderTier.h"
#include "render/SceneRenderer.h"

namespace window {

// Frame times of a window run, the time from launch to the first frame on screen and the
// memory held, written out as JSON for the benchmarks.
class WindowStats {
public:
    using Clock = std::chrono::steady_clock;

    // The moment the program was loaded, as near to launch as the program can see.
    static Clock::time_point launch();

    void firstFrameShown();
    // One frame's work: update and draw, without the wait that paces the loop.
    void frameWork(double seconds) { work_.push_back(seconds); }
    // Its parts: the update (the game's frame and what is copied out for drawing) and the
    // draw (with putting the picture on screen).
    void frameParts(double update, double draw) {
        update_.push_back(update);
        draw_.push_back(draw);
    }
    // What the last frame drew.
    void lastDraw(const render::DrawStats& drawn) { lastDraw_ = drawn; }
    // How the window stood at the end: full screen or not, waiting for the refresh or not.
    void windowState(bool fullscreen, bool vsync) {
        fullscreen_ = fullscreen;
        vsync_ = vsync;
    }
    // How many kill cams the run showed, how many ran out or were skipped.
    void killCams(int started, int ended, int skipped) {
        killCamsStarted_ = started, killCamsEnded_ = ended, killCamsSkipped_ = skipped;
    }
    // How many soldiers' footfalls were heard.
    void footfalls(int heard) { footfallsHeard_ = heard; }
    // How finely the 3D view was drawn, and on how many processors.
    void drawnWith(const render::RenderTier& tier, int processors) {
        tier_ = tier;
        processors_ = processors;
    }
    // From the start of one frame to the start of the next.
    void frameInterval(double seconds) { intervals_.push_back(seconds); }

    bool write(const std::string& path, const std::string& renderer, int width, int height,
               std::string& error) const;
    static double residentMegabytes();
    static double peakResidentMegabytes();

private:
    std::vector<double> work_;
    std::vector<double> update_;
    std::vector<double> draw_;
    std::vector<double> intervals_;
    double startupSeconds_ = -1;
    int footfallsHeard_ = 0;
    int killCamsStarted_ = 0, killCamsEnded_ = 0, killCamsSkipped_ = 0;
    render::DrawStats lastDraw_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    render::RenderTier tier_;
    int processors_ = 0;
};

}  // namespace window
