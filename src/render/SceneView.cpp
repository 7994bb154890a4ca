#include "render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "kit/BoxCollider.h"
#include "kit/Layers.h"
#include "kit/SphereCollider.h"
#include "shooter/EnemyHealth.h"
#include "shooter/Explosive.h"
#include "shooter/Grenade.h"
#include "shooter/HitZone.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcWeapon.h"
#include "shooter/PlayerVitals.h"
#include "render/SoldierModel.h"

namespace render {

namespace {

constexpr float kEyeHeight = 1.7f;   // a standing player's eye above the ground
constexpr float kGroundGap = 0.01f;  // keeps the ground plane off floors laid on it
constexpr float kFlashRange = 14;
constexpr float kBlastLightRange = 30;
constexpr float kWideFloor = 40;    // a flat box wider than this is ground
constexpr float kGrenadeSize = 0.16f;
constexpr float kDeadShade = -0.35f;  // the fallen are darker
const Rgba kFlashColour{1.0f, 0.8f, 0.45f, 1};
const Rgba kBlastColour{1.0f, 0.55f, 0.15f, 1};
const Rgba kDroneColour{0.2f, 0.22f, 0.25f, 1};
const Rgba kGrenadeColour{0.22f, 0.28f, 0.16f, 1};
const Rgba kPickupColour{0.16f, 0.16f, 0.17f, 1};
const Rgba kShineColour{1.0f, 0.85f, 0.3f, 1};
const Rgba kExplosiveColour{0.72f, 0.14f, 0.1f, 1};
const Rgba kOtherColour{0.6f, 0.6f, 0.6f, 1};
const char* const kDroneTag = "Drone";
const char* const kMetalTag = "Metal";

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

const engine::GameObject& rootOf(const engine::GameObject& object) {
    const engine::GameObject* root = &object;
    while (root->parent())
        root = root->parent();
    return *root;
}

float axisLength(const Mat4& m, int column) {
    return std::sqrt(m.at(0, column) * m.at(0, column) + m.at(1, column) * m.at(1, column) +
                     m.at(2, column) * m.at(2, column));
}

Mat4 scaled(const Mat4& m, const engine::Vec3& offset, const engine::Vec3& size) {
    return m * Mat4::trs(offset, {}, size);
}

// A stable pick among a few colours, so one wall keeps its colour from frame to frame.
const Rgba& pickFor(const std::string& name, const Rgba (&colours)[3]) {
    unsigned h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return colours[h % 3];
}

constexpr float kFlashTime = 0.08f;   // seconds a soldier's muzzle flash lasts
constexpr float kFlinchTime = 0.35f;
constexpr float kRaiseSpeed = 3.0f;   // of the rifle, in raises per second

// What the drawing remembers of each soldier between frames: the shots it had fired, the
// hit points it had, where it stood, so that a shot flashes, a hit flinches and a move
// walks. Only the look follows from it; the game never reads it.
struct SoldierMemory {
    int32_t shots = 0;
    float hitPoints = 0;
    engine::Vec3 at;
    double flashAt = -1, flinchAt = -1;
    float aim = 0, walk = 0;
    double seenAt = 0;
};

std::unordered_map<const engine::GameObject*, SoldierMemory>& soldierMemories() {
    static std::unordered_map<const engine::GameObject*, SoldierMemory> memories;
    return memories;
}

SoldierPose poseOf(const engine::GameObject& enemy, const shooter::EnemyHealth& health,
                   double now) {
    auto& memories = soldierMemories();
    auto [it, fresh] = memories.try_emplace(&enemy);
    SoldierMemory& m = it->second;
    auto* weapon = enemy.GetComponentInChildren<shooter::NpcWeapon>();
    auto* mind = enemy.GetComponentInChildren<shooter::NpcBehaviour>();
    int32_t shots = weapon ? weapon->shotsFired() : 0;
    float dt = fresh ? 0.0f : static_cast<float>(std::clamp(now - m.seenAt, 0.0, 0.1));
    if (fresh) {
        m.shots = shots;
        m.hitPoints = health.hitPoints;
        m.at = enemy.position();
    }
    if (shots != m.shots) m.flashAt = now;
    if (health.hitPoints < m.hitPoints && !health.dead()) m.flinchAt = now;
    float moved = (enemy.position() - m.at).length();
    m.walk = moved > 0.002f ? std::fmod(m.walk + moved * 4.0f, 6.2831853f) : 0.0f;
    bool aiming = (mind && mind->alerted()) || m.flashAt >= 0;
    m.aim = std::clamp(m.aim + (aiming ? 1.0f : -1.0f) * kRaiseSpeed * dt, 0.0f, 1.0f);
    m.shots = shots;
    m.hitPoints = health.hitPoints;
    m.at = enemy.position();
    m.seenAt = now;

    SoldierPose pose;
    pose.time = now;
    pose.aim = m.aim;
    pose.walk = m.walk;
    pose.dead = health.dead();
    if (m.flashAt >= 0 && now - m.flashAt < kFlashTime)
        pose.flash = 1.0f - static_cast<float>((now - m.flashAt) / kFlashTime);
    if (m.flinchAt >= 0 && now - m.flinchAt < kFlinchTime)
        pose.flinch = 1.0f - static_cast<float>((now - m.flinchAt) / kFlinchTime);
    pose.seed = static_cast<float>(reinterpret_cast<uintptr_t>(&enemy) % 97) / 97.0f;
    return pose;
}

// The fallen tip over about the body's centre; their picture is let down onto the ground.
Mat4 restingFrame(const Mat4& enemy) {
    float upright = std::clamp(enemy.at(1, 1), 0.0f, 1.0f);  // world y of the enemy's up
    return Mat4::trs({0, -0.85f * (1 - upright), 0}, {}, {1, 1, 1}) * enemy;
}

class SceneGatherer {
public:
    SceneGatherer(SceneFrame& frame, const ViewEffects& effects)
        : frame_(frame), effects_(effects) {}

    void add(engine::GameObject& object, const Mat4& world) {
        if (auto* shape = object.GetComponent<engine::MeshShape>()) {
            MeshInstance mesh{shape->shape, world, Rgba::of(shape->colour)};
            mesh.surface = shape->surface;
            mesh.glow = shape->surface == engine::Surface::Glow;
            frame_.meshes.push_back(mesh);
            return;
        }
        if (object.layer == kit::layers::Player) return;
        if (object.GetComponent<shooter::Grenade>()) {
            frame_.meshes.push_back({engine::MeshKind::Sphere,
                                     scaled(world, {}, {kGrenadeSize, kGrenadeSize, kGrenadeSize}),
                                     kGrenadeColour});
            return;
        }
        for (const auto& c : object.components()) {
            if (auto* box = dynamic_cast<kit::BoxCollider*>(c.get()))
                addBox(object, world, *box);
            else if (auto* sphere = dynamic_cast<kit::SphereCollider*>(c.get()))
                addSphere(object, world, *sphere);
        }
        if (auto* enemy = object.GetComponent<shooter::EnemyHealth>()) addPickup(*enemy);
    }

private:
    void addBox(engine::GameObject& object, const Mat4& world, const kit::BoxCollider& box) {
        engine::Vec3 size{box.size[0], box.size[1], box.size[2]};
        Mat4 model = scaled(world, box.localCenter(), size);
        auto* zone = object.GetComponent<shooter::HitZone>();
        if (zone && zone->enemy() && object.parent()->tag != kDroneTag) {
            frame_.zones.push_back({zone->isHead(), false, object.parent()->path(), model});
            addSoldier(*object.parent(), *zone->enemy());
            return;
        }
        MeshInstance mesh{engine::MeshKind::Box, model, colourOf(object, zone)};
        float wide = std::min(axisLength(model, 0), axisLength(model, 2));
        mesh.checker = object.layer == kit::layers::Default && wide > kWideFloor &&
                       axisLength(model, 1) < wide / 10;
        if (mesh.checker) {
            mesh.colour = frame_.look.ground;
            mesh.surface = frame_.look.groundSurface;
        } else if (object.tag == kMetalTag) {
            mesh.surface = engine::Surface::Metal;
        } else if (object.layer == kit::layers::Default) {
            mesh.surface = engine::Surface::Concrete;
        }
        frame_.meshes.push_back(mesh);
    }

    void addSphere(engine::GameObject& object, const Mat4& world,
                   const kit::SphereCollider& sphere) {
        // Its radius grows with the object's largest scale, as the collider's does.
        float grow = std::max({axisLength(world, 0), axisLength(world, 1), axisLength(world, 2)});
        float d = 2 * sphere.radius * grow;
        Mat4 at = world * Mat4::trs(sphere.localCenter(), {}, {1, 1, 1});
        Mat4 model = Mat4::trs({at.at(0, 3), at.at(1, 3), at.at(2, 3)}, {}, {d, d, d});
        auto* zone = object.GetComponent<shooter::HitZone>();
        // A soldier's round zone is its head, drawn with the rest of the soldier.
        if (zone && zone->enemy() && object.parent()->tag != kDroneTag) {
            frame_.zones.push_back({true, true, object.parent()->path(), model});
            return;
        }
        Rgba colour = colourOf(object, zone);
        frame_.meshes.push_back({engine::MeshKind::Sphere, model, colour});
    }

    // A soldier built from parts in its enemy's frame, once, from its body zone: its
    // parts fill the body and head zones.
    void addSoldier(const engine::GameObject& enemy, const shooter::EnemyHealth& health) {
        Mat4 frame = Mat4::trs(enemy.position(), enemy.rotation(), {1, 1, 1});
        SoldierPose pose = poseOf(enemy, health, effects_.time);
        SoldierModel::build(pose.dead ? restingFrame(frame) : frame, pose, frame_.look,
                            frame_.meshes);
    }

    Rgba colourOf(const engine::GameObject& object, const shooter::HitZone* zone) const {
        const EnvironmentLook& look = frame_.look;
        if (zone && zone->enemy()) {
            bool drone = object.parent() && object.parent()->tag == kDroneTag;
            Rgba c = drone ? kDroneColour : zone->isHead() ? look.skin : look.uniform;
            return zone->enemy()->dead() ? c.shaded(kDeadShade) : c;
        }
        if (object.GetComponent<shooter::Explosive>()) return kExplosiveColour;
        if (object.layer != kit::layers::Default) return kOtherColour;
        if (object.tag == kMetalTag) return look.metal;
        return pickFor(object.name, look.cover);
    }

    // The gun a fallen enemy leaves, and its shine.
    void addPickup(const shooter::EnemyHealth& enemy) {
        if (auto gun = enemy.EnemyNewGun.lock(); gun && gun->activeInHierarchy()) {
            Mat4 at = Mat4::trs(gun->position(), gun->rotation(), {0.12f, 0.12f, 0.9f});
            frame_.meshes.push_back({engine::MeshKind::Box, at, kPickupColour});
        }
        if (auto shine = enemy.EnemyNewGunParticalEffect.lock();
            shine && shine->activeInHierarchy()) {
            float pulse = 0.25f + 0.08f * static_cast<float>(std::sin(effects_.time * 6));
            MeshInstance glow{
                engine::MeshKind::Sphere,
                Mat4::trs(shine->position() + engine::Vec3{0, 0.3f, 0}, {}, {pulse, pulse, pulse}),
                kShineColour};
            glow.glow = true;
            frame_.meshes.push_back(glow);
        }
    }

    SceneFrame& frame_;
    const ViewEffects& effects_;
};

}  // namespace

SceneFrame buildScene(engine::Engine& engine, const ViewEffects& effects) {
    SceneFrame frame;
    frame.time = effects.time;
    bool inLevel = engine.activeScene() == "GamePlay";
    frame.look = inLevel ? EnvironmentLook::forLevel(engine.prefs().GetInt("Level"))
                         : EnvironmentLook::studio();

    std::unordered_map<const engine::GameObject*, Mat4> worldOf;
    const engine::Camera* camera = nullptr;
    const engine::GameObject* cameraObject = nullptr;
    SceneGatherer gather(frame, effects);
    engine.walk([&](engine::GameObject& object, bool live) {
        if (!live) return;  // nor are its children: their places are never needed
        Mat4 parent;
        if (object.parent()) {
            auto it = worldOf.find(object.parent());
            if (it != worldOf.end()) parent = it->second;
        }
        Mat4 world =
            parent * Mat4::trs(object.localPosition, object.localRotation, object.localScale);
        worldOf[&object] = world;
        // A camera kept from an earlier scene (the ad services keep one to ask its aspect)
        // is no view of this one.
        if (!camera && !rootOf(object).survives)
            if (auto* c = object.GetComponent<engine::Camera>()) {
                camera = c;
                cameraObject = &object;
            }
        gather.add(object, world);
    });
    // Soldiers gone from the scene are forgotten.
    auto& memories = soldierMemories();
    for (auto it = memories.begin(); it != memories.end();)
        it = effects.time - it->second.seenAt > 1.0 ? memories.erase(it) : std::next(it);
    // The player's own view wins wherever it sits in the scene.
    if (auto player = shooter::PlayerVitals::instance.lock())
        if (auto view = player->mainCamera.lock(); view && view->isLive()) {
            camera = view.get();
            cameraObject = &view->gameObject();
        }
    if (!camera) return frame;

    frame.hasCamera = true;
    frame.eye = cameraObject->position();
    frame.rotation = cameraObject->rotation().normalized();
    frame.fieldOfView =
        std::clamp(camera->fieldOfView / std::max(effects.zoom, 1.0f), 1.0f, 170.0f);
    frame.aspect = camera->aspect > 0 ? camera->aspect : 16.0f / 9.0f;
    frame.nearClip = std::max(camera->nearClip, 0.01f);
    frame.farClip = std::max(camera->farClip, frame.nearClip + 1);

    float ground = frame.eye.y - kEyeHeight;
    for (const auto& mesh : frame.meshes)
        ground = std::min(ground, lowestPoint(mesh));
    frame.groundY = ground - kGroundGap;

    if (effects.muzzleFlash > 0) {
        engine::Vec3 ahead = frame.eye + frame.rotation.rotate({0, -0.2f, 1.2f});
        frame.lights.push_back({ahead, kFlashColour.scaledAlpha(effects.muzzleFlash), kFlashRange});
    }
    for (const auto& blast : effects.blasts) {
        // A ball of fire that swells and fades, and the light it throws.
        float fade = 1 - blast.age;
        float size = blast.radius * (0.3f + 0.5f * blast.age);
        MeshInstance fire{engine::MeshKind::Sphere, Mat4::trs(blast.centre, {}, {size, size, size}),
                          kBlastColour.withAlpha(0.85f * fade)};
        fire.glow = true;
        frame.meshes.push_back(fire);
        frame.lights.push_back({blast.centre + engine::Vec3{0, 1, 0},
                                kBlastColour.withAlpha(2.5f * fade), kBlastLightRange});
    }
    return frame;
}

}  // namespace render
