#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "app/WindowSoldierPoses.h"
#include "render/FrameData.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}  // namespace engine

namespace app {

// Where the player's pointer is over the UI, for the hover and pressed looks.
struct UiPointer {
    render::Point position{-1, -1};  // reference units
    bool held = false;
    std::weak_ptr<engine::Button> pressStartedOn;
};

// What the frame's UI items and hit boxes stand for in the game, entry for entry: the
// window presses buttons and names objects through these, the renderer never sees them.
struct UiTargets {
    std::vector<std::weak_ptr<engine::GameObject>> items;
    std::vector<std::weak_ptr<engine::Button>> hitBoxes;
};

// Copies out of the game, once a frame and in one walk over the live objects, everything the
// renderer draws: the camera, the level's look, every shape in its world place with its
// material, the lights and fire of the window's effects, and the UI's rectangles and labels.
class WindowFrameGatherer {
public:
    void gather(engine::Engine& engine, const render::ViewEffects& effects,
                const UiPointer& pointer, render::FrameView& view, UiTargets& targets);

private:
    struct Placed {
        render::Mat4 world;
        render::Rect rect;
    };
    std::unordered_map<const engine::GameObject*, Placed> placed_;  // kept to reuse its room
    WindowSoldierPoses soldiers_;
    // The gun in hand: how far it is raised, and when the reload under way began.
    void addHeldGun(render::SceneFrame& frame, const render::ViewEffects& effects);
    float raise_ = 0;
    double lastTime_ = 0;
    double reloadStartedAt_ = -1;
};

}  // namespace app
