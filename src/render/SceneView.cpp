#include "render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace render {

namespace {

constexpr float kEyeHeight = 1.7f;   // a standing player's eye above the ground
constexpr float kGroundGap = 0.01f;  // keeps the ground plane off floors laid on it
constexpr float kFlashRange = 14;
const Rgba kFlashColour{1.0f, 0.8f, 0.45f, 1};

// Half the height of a unit shape.
float halfHeight(engine::MeshKind kind) {
    return kind == engine::MeshKind::Capsule ? 1.0f : 0.5f;
}

float lowestPoint(const MeshInstance& mesh) {
    // A unit shape's extent along world y is the length of the y components of its axes.
    const Mat4& m = mesh.model;
    float reachX = std::fabs(m.at(1, 0)) * 0.5f;
    float reachY = std::fabs(m.at(1, 1)) * halfHeight(mesh.kind);
    float reachZ = std::fabs(m.at(1, 2)) * 0.5f;
    return m.at(1, 3) - (reachX + reachY + reachZ);
}

}  // namespace

SceneFrame buildScene(engine::Engine& engine, const ViewEffects& effects) {
    SceneFrame frame;
    std::unordered_map<const engine::GameObject*, Mat4> worldOf;
    const engine::Camera* camera = nullptr;
    const engine::GameObject* cameraObject = nullptr;
    engine.walk([&](engine::GameObject& object, bool live) {
        Mat4 parent;
        if (object.parent()) {
            auto it = worldOf.find(object.parent());
            if (it != worldOf.end()) parent = it->second;
        }
        Mat4 world =
            parent * Mat4::trs(object.localPosition, object.localRotation, object.localScale);
        worldOf[&object] = world;
        if (!live) return;
        if (!camera)
            if (auto* c = object.GetComponent<engine::Camera>()) {
                camera = c;
                cameraObject = &object;
            }
        if (auto* shape = object.GetComponent<engine::MeshShape>())
            frame.meshes.push_back({shape->shape, world, Rgba::of(shape->colour)});
    });
    if (!camera) return frame;

    frame.hasCamera = true;
    frame.eye = cameraObject->position();
    frame.rotation = cameraObject->rotation().normalized();
    frame.fieldOfView =
        std::clamp(camera->fieldOfView / std::max(effects.zoom, 1.0f), 1.0f, 170.0f);
    frame.aspect = camera->aspect > 0 ? camera->aspect : 16.0f / 9.0f;
    frame.nearClip = std::max(camera->nearClip, 0.01f);
    frame.farClip = std::max(camera->farClip, frame.nearClip + 1);
    bool inLevel = engine.activeScene() == "GamePlay";
    frame.look = inLevel ? EnvironmentLook::forLevel(engine.prefs().GetInt("Level"))
                         : EnvironmentLook::studio();

    float ground = frame.eye.y - kEyeHeight;
    for (const auto& mesh : frame.meshes)
        ground = std::min(ground, lowestPoint(mesh));
    frame.groundY = ground - kGroundGap;

    if (effects.muzzleFlash > 0) {
        engine::Vec3 ahead = frame.eye + frame.rotation.rotate({0, -0.2f, 1.2f});
        frame.lights.push_back({ahead, kFlashColour.scaledAlpha(effects.muzzleFlash), kFlashRange});
    }
    for (const auto& flash : effects.flashes)
        frame.lights.push_back(flash);
    return frame;
}

}  // namespace render
