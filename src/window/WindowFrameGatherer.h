#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "render/FrameData.h"
#include "window/WindowSoldierPoses.h"

namespace engine {
class Engine;
class Button;
class GameObject;
}  // namespace engine

namespace window {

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
    // The gun in hand is left out while the view is not the player's (the kill cam).
    void setHeldGunShown(bool shown) { heldGunShown_ = shown; }
    // The lines of the 3D view as it will be drawn, for the detail far soldiers are drawn
    // at; 0 draws every soldier in full (a view that rides close to a soldier far off).
    void setViewLines(float lines) { viewLines_ = lines; }
    // The hit zones carry their enemy's path only for a layout that reports them: the
    // path is a string built afresh for every enemy every frame.
    void setZonesNamed(bool named) { namesZones_ = named; }
    // The kill cam's target is drawn standing until its bullet arrives, then falling over
    // `fall` (0 to 1), whatever the game has already done with it.
    struct StandingTarget {
        bool active = false;
        engine::Vec3 at;  // where the enemy stood when it was killed
        float fall = 0;
    };
    void holdStanding(const StandingTarget& target);
    // The soldiers' footfalls since the last call, where each foot came down.
    std::vector<engine::Vec3> takeFootfalls() { return soldiers_.takeFootfalls(); }

    // How many soldiers the last frame built at each detail (the rest could not be seen).
    struct SoldiersBuilt {
        int full = 0, figure = 0, speck = 0;
        void count(content::SoldierModel::Detail detail) {
            using Detail = content::SoldierModel::Detail;
            ++(detail == Detail::Full ? full : detail == Detail::Figure ? figure : speck);
        }
    };
    const SoldiersBuilt& soldiersBuilt() const { return built_; }
    // A soldier met in the walk, built once the view is known.
    struct PendingSoldier {
        const engine::GameObject* enemy;
        render::Mat4 frame;
        content::SoldierPose pose;
        bool held = false;  // the kill cam's target
    };

private:
    struct Placed {
        render::Mat4 world;
        render::Rect rect;
        int uiEntry = -1;  // its entry in ui_, if it is a UI element
    };
    // Where a UI element comes in the drawing: among siblings, the one shown last is on
    // top, else scene order; one (shown stamp, scene order) step per level of the UI tree.
    using DrawKey = std::vector<std::pair<uint64_t, size_t>>;
    struct UiEntry {
        DrawKey key;
        engine::GameObject* object = nullptr;
        render::Rect rect;
    };
    void addUiEntry(engine::GameObject& object, const Placed& parent, Placed& here,
                    size_t sceneOrder);
    void emitUi(render::UiFrame& ui, UiTargets& targets);

    // The objects from the root down to the one being visited, each with where it was
    // placed: the tree is walked parents first, so a parent is always among them. Kept to
    // reuse its room.
    std::vector<std::pair<const engine::GameObject*, Placed>> ancestors_;
    std::vector<UiEntry> ui_;
    WindowSoldierPoses soldiers_;
    std::vector<PendingSoldier> pending_;  // kept to reuse its room
    SoldiersBuilt built_;
    // The gun in hand: how far it is raised, and when the reload under way began.
    void addHeldGun(render::SceneFrame& frame, const render::ViewEffects& effects);
    float raise_ = 0;
    bool heldGunShown_ = true;
    float viewLines_ = 0;
    bool namesZones_ = true;
    StandingTarget standing_;
    bool standingSeen_ = false;  // its upright turn is kept from the first frame held
    engine::Quat standingTurn_;
    double lastTime_ = 0;
    double reloadStartedAt_ = -1;
};

}  // namespace window
