#pragma once

#include <string>
#include <vector>

#include "engine/MeshShape.h"
#include "render/Environment.h"
#include "render/Mat4.h"

namespace engine {
class Engine;
}

namespace render {

struct MeshInstance {
    engine::MeshKind kind = engine::MeshKind::Box;
    Mat4 model;  // from the unit shape to the world
    Rgba colour;
    bool glow = false;     // lit by itself: flashes, fire, the pickup's shine
    bool checker = false;  // ground: its grain laid in world metres, the place's own
    engine::Surface surface = engine::Surface::Plain;
    float rim = 0;  // a rim of sunlight, for what must stand out (the soldiers)
};

struct PointLight {
    engine::Vec3 position;
    Rgba colour;
    float range = 10;
};

// An enemy's hit zone as the kit places it this frame: a unit box, or a unit ball, taken
// to the world by `model`. Not drawn; the window's layout reports where they fall on the
// picture, so a test can see that the soldier is drawn where it is hit.
struct ZoneBox {
    bool head = false;
    bool ball = false;
    std::string enemy;  // the enemy object's path
    Mat4 model;
};

// What the window adds to the view on its own: the scope's zoom and the flashes of the
// player's shots and of explosions.
struct Blast {
    engine::Vec3 centre;
    float age = 0;  // 0 to 1 over its short life
    float radius = 8;
};

struct ViewEffects {
    float zoom = 1;         // 1 = the camera's own field of view
    float muzzleFlash = 0;  // 0 to 1, fading after a shot
    std::vector<Blast> blasts;
    double time = 0;  // real seconds, for what pulses
};

// The 3D view as it is to be drawn this frame, copied out of the scene.
struct SceneFrame {
    bool hasCamera = false;
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView = 60;
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.1f;
    float farClip = 1000;
    EnvironmentLook look;
    float groundY = 0;
    std::vector<MeshInstance> meshes;
    std::vector<PointLight> lights;
    std::vector<ZoneBox> zones;
    double time = 0;  // real seconds, for what drifts (the clouds)

    Mat4 viewMatrix() const { return Mat4::view(eye, rotation); }
    Mat4 projection() const { return Mat4::perspective(fieldOfView, aspect, nearClip, farClip); }
};

// The player's camera, else the first live camera of the scene's own objects, and every
// live object with a shape, each in its world place: a MeshShape as it says, else its
// colliders, coloured by what they are (the ground, cover, metal; an enemy's head and
// body, clothed; the player's own are not drawn, the eye is inside them).
SceneFrame buildScene(engine::Engine& engine, const ViewEffects& effects);

}  // namespace render
