#pragma once

#include <memory>
#include <string>

#include "render/FrameData.h"

namespace engine {
class Button;
}

namespace window {

// A click on a locked level's button, which takes no presses, is not met with silence: a
// notice under the mission grid says which win opens that level. It goes after a few
// seconds, or with the level selection.
class WindowLockedNotice {
public:
    static constexpr float kSeconds = 3;

    // A button the player clicked that takes no presses now.
    void clicked(const std::shared_ptr<engine::Button>& button);
    void age(float realSeconds) { age_ += realSeconds; }
    void addTo(render::UiFrame& ui) const;
    void onSceneChange() { age_ = kSeconds; }

    // What the notice says for the level of this index (0 is level one).
    static std::string textFor(int levelIndex);

private:
    std::string text_;
    float age_ = kSeconds;
};

}  // namespace window
