#pragma once

#include "render/FrameData.h"
#include "session/KillCam.h"

namespace audio {
class SdlAudio;
}

namespace window {

class WindowInput;

// The kill cam as the window shows it: the view from behind the bullet and then on the
// target, the bullet and its trail, black bars and a label over the picture, and a click
// that skips it. The click is the cam's alone: it never reaches the game.
class WindowKillCam {
public:
    void subscribe(engine::EventChannel& events) { cam_.subscribe(events); }
    void unsubscribe() { cam_.unsubscribe(); }
    void onSceneChange() { cam_.onSceneChange(); }
    // Before the controls see the frame's input: a click while the cam runs skips it.
    void takeClick(WindowInput& input);
    void afterFrame(double realDelta) { cam_.advance(realDelta); }

    bool running() const { return cam_.running(); }
    const session::KillCam& cam() const { return cam_; }
    // The cam's view in place of the player's, and what it adds to the picture.
    void showIn(render::FrameView& view) const;
    // Once a frame: the bullet's slowed rush as the cam starts and its strike, heard as
    // the shot's own sounds are (silent while "AutoShoot" holds 1).
    void hear(audio::SdlAudio& audio);

private:
    void addBullet(render::SceneFrame& scene) const;
    void addMarks(render::UiFrame& ui) const;

    session::KillCam cam_;
    int32_t heardStarts_ = 0;
    bool strikeHeard_ = true;
};

}  // namespace window
