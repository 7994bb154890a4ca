#pragma once

#include <vector>

#include "render/FrameData.h"
#include "window/WindowFrameGatherer.h"

namespace engine {
class GameObject;
}

namespace window {

// Takes what some objects of the scene drew out of a gathered frame: their items and those
// of every object under them, with their hit boxes, so that they are neither drawn nor
// pressed; the rest keeps its order.
class WindowLeaveOut {
public:
    static void within(render::UiFrame& ui, UiTargets& targets,
                       const std::vector<const engine::GameObject*>& roots);
};

}  // namespace window
