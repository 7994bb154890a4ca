#include "window/WindowFrameGatherer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "content/EnemyModels.h"
#include "content/GunModel.h"
#include "content/SoldierModel.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MeshShape.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/UiRect.h"
#include "kit/BoxCollider.h"
#include "kit/Layers.h"
#include "kit/SphereCollider.h"
#include "level/GameManager.h"
#include "render/PlaceLights.h"
#include "render/UiLayout.h"
#include "render/ViewVolume.h"
#include "shooter/EnemyHealth.h"
#include "shooter/EnemyKinds.h"
#include "shooter/Explosive.h"
#include "shooter/Grenade.h"
#include "shooter/HitZone.h"
#include "shooter/PlayerVitals.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"
#include "window/WindowPlaceLook.h"

namespace window {

namespace {

using render::Blast;
using render::Mat4;
using render::MeshInstance;
using render::Rect;
using render::Rgba;
using render::SceneFrame;
using render::Shape;
using render::ViewEffects;

constexpr float kEyeHeight = 1.7f;   // a standing player's eye above the ground
constexpr float kGroundGap = 0.01f;  // keeps the ground plane off floors laid on it
constexpr float kFlashRange = 14;
constexpr float kBlastLightRange = 30;
constexpr float kWideFloor = 40;  // a flat box wider than this is ground
constexpr float kGrenadeSize = 0.16f;
constexpr float kDeadShade = -0.35f;  // the fallen are darker
const Rgba kFlashColour{1.0f, 0.8f, 0.45f, 1};
const Rgba kBlastColour{1.0f, 0.55f, 0.15f, 1};
const Rgba kBlastCoreColour{1.0f, 0.95f, 0.7f, 1};
const Rgba kSmokeColour{0.22f, 0.2f, 0.18f, 1};
constexpr float kFireShare = 0.35f;   // of a blast's life, the fire's part
constexpr float kFlashShare = 0.08f;  // and its white-hot start
const Rgba kTracerColour{1.0f, 0.9f, 0.55f, 1};
constexpr float kSameSoldier = 0.5f;  // metres between where a soldier was and is
const Rgba kDustColour{0.62f, 0.55f, 0.45f, 1};
const Rgba kSparkColour{1.0f, 0.8f, 0.3f, 1};
const Rgba kFleshColour{0.55f, 0.05f, 0.05f, 1};
const Rgba kModelColour{0.2f, 0.22f, 0.25f, 1};  // a rigid enemy's zone, drawn bare
const Rgba kGrenadeColour{0.22f, 0.28f, 0.16f, 1};
const Rgba kPickupColour{0.16f, 0.16f, 0.17f, 1};
const Rgba kShineColour{1.0f, 0.85f, 0.3f, 1};
const Rgba kExplosiveColour{0.72f, 0.14f, 0.1f, 1};
const Rgba kOtherColour{0.6f, 0.6f, 0.6f, 1};
const char* const kMetalTag = "Metal";

Shape shapeOf(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Sphere:
            return Shape::Sphere;
        case engine::MeshKind::Capsule:
            return Shape::Capsule;
        case engine::MeshKind::Cylinder:
            return Shape::Cylinder;
        default:
            return Shape::Box;
    }
}

// The engine's surfaces and the renderer's are named alike, in the same order.
render::Surface surfaceOf(engine::Surface surface) {
    return static_cast<render::Surface>(static_cast<int>(surface));
}

// The turn about the vertical of a body that may have tipped over about its own x axis
// (which stays level as it tips).
engine::Quat levelTurn(const engine::Quat& rotation) {
    engine::Vec3 across = rotation.rotate({1, 0, 0});
    float yaw = std::atan2(-across.z, across.x) * engine::kRadToDeg;
    return engine::Quat::axisAngle({0, 1, 0}, yaw);
}

// Half the height of a unit shape.
float halfHeight(Shape kind) {
    return kind == Shape::Capsule ? 1.0f : 0.5f;
}

float lowestPoint(const MeshInstance& mesh) {
    // A unit shape's extent along world y is the length of the y components of its axes.
    const Mat4& m = mesh.model;
    float reachX = std::fabs(m.at(1, 0)) * 0.5f;
    float reachY = std::fabs(m.at(1, 1)) * halfHeight(mesh.shape);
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

class SceneGatherer {
public:
    SceneGatherer(SceneFrame& frame, const ViewEffects& effects, WindowSoldierPoses& soldiers,
                  bool namesZones)
        : frame_(frame), effects_(effects), soldiers_(soldiers), namesZones_(namesZones) {}
    // The kill cam's target, drawn standing and then falling: where it stood, the turn it
    // had standing (kept here from the first frame held), how far it has fallen.
    struct Held {
        const WindowFrameGatherer::StandingTarget* target = nullptr;
        bool* seen = nullptr;
        engine::Quat* turn = nullptr;
    };
    void hold(Held held) { held_ = held; }

    void add(engine::GameObject& object, const Mat4& world) {
        if (auto* shape = object.GetComponent<engine::MeshShape>()) {
            MeshInstance mesh{shapeOf(shape->shape), world, {Rgba::of(shape->colour)}};
            mesh.material.surface = surfaceOf(shape->surface);
            mesh.material.glow = shape->surface == engine::Surface::Glow;
            frame_.meshes.push_back(mesh);
            return;
        }
        if (object.layer == kit::layers::Player) return;
        if (object.GetComponent<shooter::Grenade>()) {
            frame_.meshes.push_back({Shape::Sphere,
                                     scaled(world, {}, {kGrenadeSize, kGrenadeSize, kGrenadeSize}),
                                     kGrenadeColour});
            return;
        }
        for (const auto& c : object.components()) {
            if (auto* box = engine::exactCast<kit::BoxCollider>(c.get()))
                addBox(object, world, *box);
            else if (auto* sphere = engine::exactCast<kit::SphereCollider>(c.get()))
                addSphere(object, world, *sphere);
        }
        if (auto* enemy = object.GetComponent<shooter::EnemyHealth>()) addPickup(*enemy);
    }

private:
    void addBox(engine::GameObject& object, const Mat4& world, const kit::BoxCollider& box) {
        engine::Vec3 size{box.size[0], box.size[1], box.size[2]};
        Mat4 model = scaled(world, box.localCenter(), size);
        auto* zone = object.GetComponent<shooter::HitZone>();
        if (zone && zone->enemy()) {
            const shooter::EnemyKind& kind = shooter::enemyKindOf(object.parent());
            if (kind.figure) {
                frame_.zones.push_back({false, zoneName(*object.parent()), model});
                addSoldier(*object.parent(), *zone->enemy());
                return;
            }
            if (content::EnemyModels::build(kind.model, model, effects_.time, zone->enemy()->dead(),
                                            frame_.meshes))
                return;
        }
        MeshInstance mesh{Shape::Box, model, colourOf(object, zone)};
        float wide = std::min(axisLength(model, 0), axisLength(model, 2));
        mesh.material.checker = object.layer == kit::layers::Default && wide > kWideFloor &&
                                axisLength(model, 1) < wide / 10;
        if (mesh.material.checker) {
            mesh.material.colour = frame_.look.ground;
            mesh.material.surface = frame_.look.groundSurface;
        } else if (object.tag == kMetalTag) {
            mesh.material.surface = render::Surface::Metal;
        } else if (object.layer == kit::layers::Default) {
            mesh.material.surface = render::Surface::Concrete;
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
        // A figure's round zone is its head, drawn with the rest of the figure.
        if (zone && zone->enemy() && shooter::enemyKindOf(object.parent()).figure) {
            frame_.zones.push_back({true, zoneName(*object.parent()), model});
            return;
        }
        frame_.meshes.push_back({Shape::Sphere, model, colourOf(object, zone)});
    }

    std::string zoneName(const engine::GameObject& enemy) const {
        return namesZones_ ? enemy.path() : std::string();
    }

    // A soldier built from parts in its enemy's frame, once, from its body zone: its
    // parts fill the body and head zones.
    void addSoldier(const engine::GameObject& enemy, const shooter::EnemyHealth& health) {
        content::SoldierPose pose = soldiers_.poseOf(enemy, health, effects_.time);
        // The body tips over as it falls; the drawing lays the soldier down itself, from
        // his frame standing.
        engine::Quat turn = levelTurn(enemy.rotation());
        const bool held = held_.target && held_.target->active &&
                          (enemy.position() - held_.target->at).length() < kSameSoldier;
        if (held) {
            if (!*held_.seen) *held_.turn = turn, *held_.seen = true;
            turn = *held_.turn;
            float fall = held_.target->fall;
            pose.fall = fall;
            pose.dead = fall >= 1;
            pose.flinch = 0;
            // Struck with the rifle in his hands.
            if (pose.carry == content::SoldierCarry::Slung)
                pose.carry = content::SoldierCarry::LowReady;
        }
        pose.torch = carriesTorch(enemy.name);
        soldiers_pending_.push_back({Mat4::trs(enemy.position(), turn, {1, 1, 1}), pose, held});
    }

public:
    // The soldiers met in the walk, once the view is known (`view`, drawn `viewLines` tall;
    // none, or no lines: every soldier in full): one a few lines tall is drawn as its figure.
    void addSoldiers(const render::CameraView* view, float viewLines) {
        std::optional<SightTest> sight;
        if (view && viewLines > 0) sight.emplace(*view, frame_);
        const render::PlaceLights lights(frame_.meshes, frame_.look);
        for (const PendingSoldier& soldier : soldiers_pending_) {
            if (sight && !sight->mayShow(soldier.frame)) continue;
            auto detail = content::SoldierModel::Detail::Full;
            if (view && viewLines > 0) {
                engine::Vec3 at{soldier.frame.at(0, 3), soldier.frame.at(1, 3),
                                soldier.frame.at(2, 3)};
                float distance = std::max((at - view->eye).length(), 0.01f);
                float across =
                    2 * std::tan(view->fieldOfView * static_cast<float>(engine::kPi) / 360);
                detail = content::SoldierModel::detailFor(content::SoldierModel::kHeight *
                                                          viewLines / (across * distance));
            }
            const size_t first = frame_.meshes.size();
            content::SoldierModel::build(soldier.frame, soldier.pose, frame_.look, frame_.meshes,
                                         detail);
            if (lights.any()) lightParts(lights, soldier.frame, first);
            if (soldier.held && namesZones_)
                for (size_t i = first; i < frame_.meshes.size(); ++i)
                    if (frame_.meshes[i].part != render::FigurePart::None)
                        frame_.targetParts.push_back(
                            {frame_.meshes[i].part, frame_.meshes[i].model});
        }
        soldiers_pending_.clear();
    }

private:
    // One in three soldiers carries a torch (lit only where the place is dark): the same
    // ones in every run.
    static bool carriesTorch(const std::string& name) {
        uint32_t h = 2166136261u;
        for (char c : name)
            h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return h % 3 == 0;
    }

    // The lamps and lit windows near him light the parts just built for a soldier.
    void lightParts(const render::PlaceLights& lights, const Mat4& soldier, size_t first) {
        const render::PlaceLights::Reaching light =
            lights.at({soldier.at(0, 3), soldier.at(1, 3) + kLitAbove, soldier.at(2, 3)});
        for (size_t i = first; i < frame_.meshes.size(); ++i) {
            render::Material& m = frame_.meshes[i].material;
            if (!m.figure) continue;
            m.lampTowards = light.towards;
            m.lampColour = light.colour;
        }
    }
    static constexpr float kLitAbove = 0.3f;  // metres above his frame: his chest

    // Whether a soldier can show in the view, himself or his shadow: one that cannot is not
    // built at all. In doubt (a low sun, a soldier that may reach the ground's lowest
    // point) he is built.
    class SightTest {
    public:
        SightTest(const render::CameraView& view, const SceneFrame& frame)
            : volume_(view.projection() * view.viewMatrix()), ground_(lowestSoFar(view, frame)) {
            const render::EnvironmentLook& look = frame.look;
            float length = look.sunDirection.length();
            if (look.sunStrength <= 0 || length <= 0) return;  // no shadows
            sun_ = look.sunDirection * (1 / length);
            if (-sun_.y < kLowestSun) doubt_ = true;
        }
        bool mayShow(const Mat4& soldier) const {
            if (doubt_) return true;
            engine::Vec3 at{soldier.at(0, 3), soldier.at(1, 3), soldier.at(2, 3)};
            // What lies lowest sets the ground: such a soldier is kept, the ground the same.
            if (at.y - kSoldierReach <= ground_) return true;
            // His shadow falls no further than the ground below everything.
            engine::Vec3 shadowEnd = at;
            if (sun_.y < 0) shadowEnd = at + sun_ * ((at.y + kSoldierReach - ground_) / -sun_.y);
            return volume_.touchesSwept(at, shadowEnd, kSoldierReach);
        }

    private:
        static float lowestSoFar(const render::CameraView& view, const SceneFrame& frame) {
            float ground = view.eye.y - kEyeHeight;
            for (const auto& mesh : frame.meshes)
                if (mesh.shadow != render::ShadowRole::StandIn)
                    ground = std::min(ground, lowestPoint(mesh));
            return ground;
        }
        // Metres round a soldier's place that hold all of him, standing, fallen or aiming
        // (his parts' balls reach 2.5), with room for a figure that grows.
        static constexpr float kSoldierReach = 3.5f;
        // A sun lower than this (the sine of its height) throws shadows too long to follow.
        static constexpr float kLowestSun = 0.1f;
        render::ViewVolume volume_;
        float ground_;
        engine::Vec3 sun_{};
        bool doubt_ = false;
    };

    Rgba colourOf(const engine::GameObject& object, const shooter::HitZone* zone) const {
        const render::EnvironmentLook& look = frame_.look;
        if (zone && zone->enemy()) {
            bool figure = shooter::enemyKindOf(object.parent()).figure;
            Rgba c = !figure ? kModelColour : zone->isHead() ? look.skin : look.uniform;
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
            frame_.meshes.push_back({Shape::Box, at, kPickupColour});
        }
        if (auto shine = enemy.EnemyNewGunParticalEffect.lock();
            shine && shine->activeInHierarchy()) {
            float pulse = 0.25f + 0.08f * static_cast<float>(std::sin(effects_.time * 6));
            MeshInstance glow{
                Shape::Sphere,
                Mat4::trs(shine->position() + engine::Vec3{0, 0.3f, 0}, {}, {pulse, pulse, pulse}),
                kShineColour};
            glow.material.glow = true;
            frame_.meshes.push_back(glow);
        }
    }

    struct PendingSoldier {
        Mat4 frame;
        content::SoldierPose pose;
        bool held = false;  // the kill cam's target
    };

    SceneFrame& frame_;
    const ViewEffects& effects_;
    WindowSoldierPoses& soldiers_;
    bool namesZones_;
    Held held_;
    std::vector<PendingSoldier> soldiers_pending_;
};

// ---------------------------------------------------------------------------------------
// The UI

// An element's rectangle from its anchor, offset and size within its parent's. The
// element's own point that matches the anchor (its top-left corner for `top-left`, its
// centre for `centre`, ...) sits at the anchor point moved by x and y; `stretch` fills the
// parent less a margin of x at each side and y at top and bottom.
Rect placeRect(const engine::UiRect& layout, const Rect& parent) {
    using engine::UiAnchor;
    if (layout.anchor == UiAnchor::Stretch) return parent.inset(layout.x, layout.y);
    // Where on the parent (and on the element) the anchor is, as fractions of the size.
    float fx = 0.5f, fy = 0.5f;
    switch (layout.anchor) {
        case UiAnchor::Top:
            fy = 0;
            break;
        case UiAnchor::Bottom:
            fy = 1;
            break;
        case UiAnchor::Left:
            fx = 0;
            break;
        case UiAnchor::Right:
            fx = 1;
            break;
        case UiAnchor::TopLeft:
            fx = 0, fy = 0;
            break;
        case UiAnchor::TopRight:
            fx = 1, fy = 0;
            break;
        case UiAnchor::BottomLeft:
            fx = 0, fy = 1;
            break;
        case UiAnchor::BottomRight:
            fx = 1, fy = 1;
            break;
        default:
            break;
    }
    float w = std::max(layout.width, 0.0f), h = std::max(layout.height, 0.0f);
    float anchorX = parent.x + parent.w * fx + layout.x;
    float anchorY = parent.y + parent.h * fy + layout.y;
    return {anchorX - w * fx, anchorY - h * fy, w, h};
}

bool samePointer(const std::weak_ptr<engine::Button>& a, const std::weak_ptr<engine::Button>& b) {
    return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}

void turnOf(const engine::GameObject& object, render::UiItem& item) {
    engine::Quat q = object.rotation();
    if (q.w >= 0.99999f || q.w <= -0.99999f) return;
    engine::Vec3 x = q.rotate({1, 0, 0}), y = q.rotate({0, 1, 0});
    // Screen y runs down while the object's runs up.
    item.turned = true;
    item.axes[0] = x.x;
    item.axes[1] = -x.y;
    item.axes[2] = -y.x;
    item.axes[3] = y.y;
    item.yawDegrees = std::atan2(-x.z, x.x) * 57.29578f;
}

render::TextAlign alignOf(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return render::TextAlign::Left;
        case engine::TextAlign::Right:
            return render::TextAlign::Right;
        default:
            return render::TextAlign::Centre;
    }
}

void fillItem(engine::GameObject& object, render::UiItem& item) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        item.hasImage = true;
        item.imageColour = Rgba::of(image->colour);
        item.sprite = image->sprite;
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        item.hasText = true;
        item.text = text->text;
        item.textColour = Rgba::of(text->colour);
        item.fontSize = text->fontSize;
        item.align = alignOf(text->alignment);
    }
    if (auto* slider = object.GetComponent<engine::Slider>()) {
        item.hasSlider = true;
        float range = slider->maxValue - slider->minValue;
        item.sliderFraction =
            range > 0 ? std::clamp((slider->value() - slider->minValue) / range, 0.0f, 1.0f) : 0;
    }
}

// Whether the object is part of the level's HUD, laid straight over the view.
bool onTheHud(const engine::GameObject& object) {
    auto manager = level::GameManager::instance.lock();
    auto hud = manager ? manager->UICanvesOne.lock() : nullptr;
    for (const engine::GameObject* o = &object; o && hud; o = o->parent())
        if (o == hud.get()) return true;
    return false;
}

void addUiItem(engine::GameObject& object, const Rect& rect, render::UiFrame& ui,
               UiTargets& targets) {
    render::UiItem item;
    item.rect = rect;
    fillItem(object, item);
    // A text over the view reads on sand and snow as on a night street.
    item.textEdged = item.hasText && onTheHud(object);
    turnOf(object, item);
    if (int gun = item.hasImage ? content::GunModel::storeGunOfPicture(item.sprite) : -1;
        gun >= 0) {
        item.model = static_cast<int>(ui.models.size());
        ui.models.push_back(
            content::GunModel::onShow(gun, item.yawDegrees, rect.w / std::max(rect.h, 1.0f)));
    }
    if (auto button = object.GetComponentShared<engine::Button>()) {
        item.button = button->pressable ? render::ButtonLook::Normal : render::ButtonLook::Disabled;
        ui.hitBoxes.push_back({rect, button->pressable, ui.items.size()});
        targets.hitBoxes.push_back(button);
    } else if (auto* image = object.GetComponent<engine::Image>(); image && image->raycastTarget) {
        // A screen's backing: a box without a button that keeps clicks off what is behind.
        ui.hitBoxes.push_back({rect, false, ui.items.size()});
        targets.hitBoxes.emplace_back();
    }
    ui.items.push_back(std::move(item));
    targets.items.push_back(object.weak_from_this());
}

// Hover and pressed looks go to the topmost button under the pointer only.
void markPointer(const UiPointer& pointer, render::UiFrame& ui, const UiTargets& targets) {
    const render::UiHitBox* top = ui.topmostAt(pointer.position);
    if (!top || !top->pressable) return;
    size_t box = static_cast<size_t>(top - ui.hitBoxes.data());
    bool pressing = pointer.held && samePointer(pointer.pressStartedOn, targets.hitBoxes[box]);
    ui.items[top->item].button = pressing ? render::ButtonLook::Pressed : render::ButtonLook::Hover;
}

// ---------------------------------------------------------------------------------------
// The camera and what the window adds

void setCamera(SceneFrame& frame, const engine::Camera& camera,
               const engine::GameObject& cameraObject, const ViewEffects& effects) {
    render::CameraView& view = frame.camera;
    frame.hasCamera = true;
    view.eye = cameraObject.position();
    view.rotation = cameraObject.rotation().normalized();
    view.fieldOfView = std::clamp(camera.fieldOfView / std::max(effects.zoom, 1.0f), 1.0f, 170.0f);
    view.aspect = camera.aspect > 0 ? camera.aspect : 16.0f / 9.0f;
    view.nearClip = std::max(camera.nearClip, 0.01f);
    view.farClip = std::max(camera.farClip, view.nearClip + 1);
}

// The ground under everything drawn, and under the eye.
void settleGround(SceneFrame& frame) {
    float ground = frame.camera.eye.y - kEyeHeight;
    for (const auto& mesh : frame.meshes)
        if (mesh.shadow != render::ShadowRole::StandIn)
            ground = std::min(ground, lowestPoint(mesh));
    frame.groundY = ground - kGroundGap;
}

// A thin glowing streak along the shot's line, shortening as it fades.
void addTracer(SceneFrame& frame, const render::Tracer& tracer) {
    engine::Vec3 along = tracer.to - tracer.from;
    float length = along.length();
    if (length < 0.01f) return;
    engine::Vec3 way = along * (1 / length);
    constexpr float kDeg = static_cast<float>(180.0 / engine::kPi);
    engine::Quat turn = engine::Quat::euler(-std::asin(std::clamp(way.y, -1.0f, 1.0f)) * kDeg,
                                            std::atan2(way.x, way.z) * kDeg, 0);
    float fade = 1 - tracer.age;
    engine::Vec3 middle = tracer.from + along * (0.5f + 0.5f * tracer.age);
    MeshInstance streak{Shape::Box, Mat4::trs(middle, turn, {0.04f, 0.04f, length * fade}),
                        kTracerColour.withAlpha(0.8f * fade)};
    streak.material.glow = true;
    frame.meshes.push_back(streak);
}

// Dust that swells, sparks that fly and die, a puff that hangs a moment.
void addImpact(SceneFrame& frame, const render::Impact& impact) {
    float fade = 1 - impact.age;
    switch (impact.kind) {
        case render::ImpactKind::Dust: {
            float size = 0.3f + 1.2f * impact.age;
            frame.meshes.push_back({Shape::Sphere,
                                    Mat4::trs(impact.point + engine::Vec3{0, 0.4f * impact.age, 0},
                                              {}, {size, size, size}),
                                    kDustColour.withAlpha(0.6f * fade)});
            break;
        }
        case render::ImpactKind::Sparks:
            for (int k = 0; k < 5; ++k) {
                float a = 1.2566f * static_cast<float>(k);
                engine::Vec3 out{std::cos(a), 0.6f + 0.2f * static_cast<float>(k % 2), std::sin(a)};
                MeshInstance spark{
                    Shape::Sphere,
                    Mat4::trs(impact.point + out * (1.5f * impact.age), {}, {0.12f, 0.12f, 0.12f}),
                    kSparkColour.withAlpha(fade)};
                spark.material.glow = true;
                frame.meshes.push_back(spark);
            }
            break;
        case render::ImpactKind::Cloud: {
            // Thrown up and out, wider than tall, settling slowly.
            float size = 0.4f + 1.8f * impact.age;
            float rise = 0.5f * impact.age * (2 - impact.age);
            // A dense core in a thinner veil that spreads further.
            for (auto [grow, alpha] : {std::pair{0.7f, 0.5f}, std::pair{1.3f, 0.25f}})
                frame.meshes.push_back(
                    {Shape::Sphere,
                     Mat4::trs(impact.point + engine::Vec3{0, rise * grow, 0}, {},
                               {size * 1.3f * grow, size * 0.6f * grow, size * 1.3f * grow}),
                     impact.colour.withAlpha(alpha * fade)});
            break;
        }
        case render::ImpactKind::Splinters:
            for (int k = 0; k < 6; ++k) {
                float a = 1.0472f * static_cast<float>(k) + 0.4f;
                float up = 0.8f + 0.3f * static_cast<float>(k % 3);
                // Out and up, then falling: a short arc each.
                float t = impact.age;
                engine::Vec3 out{std::cos(a) * 1.1f * t, up * t - 1.6f * t * t,
                                 std::sin(a) * 1.1f * t};
                frame.meshes.push_back(
                    {Shape::Box,
                     Mat4::trs(impact.point + out, engine::Quat::euler(40.0f * k, 70.0f * k, 0),
                               {0.04f, 0.04f, 0.16f}),
                     impact.colour.withAlpha(fade)});
            }
            break;
        case render::ImpactKind::Flesh: {
            float size = 0.25f + 0.5f * impact.age;
            frame.meshes.push_back({Shape::Sphere, Mat4::trs(impact.point, {}, {size, size, size}),
                                    kFleshColour.withAlpha(0.7f * fade)});
            break;
        }
    }
}

void addEffects(SceneFrame& frame, const ViewEffects& effects) {
    const render::CameraView& view = frame.camera;
    if (effects.muzzleFlash > 0) {
        engine::Vec3 ahead = view.eye + view.rotation.rotate({0, -0.2f, 1.2f});
        frame.lights.push_back({ahead, kFlashColour.scaledAlpha(effects.muzzleFlash), kFlashRange});
    }
    for (const auto& blast : effects.blasts) {
        // A white-hot flash, a ball of fire that swells and fades with the light it throws,
        // and the dark smoke it leaves, rising and thinning out: a blast reads from across
        // the level, after its fire too.
        auto sphere = [&](engine::Vec3 at, float size, Rgba colour, bool glow) {
            MeshInstance ball{Shape::Sphere, Mat4::trs(at, {}, {size, size, size}), colour};
            ball.material.glow = glow;
            frame.meshes.push_back(ball);
        };
        const float r = blast.radius;
        float smokeFade = 1 - blast.age;
        // Two puffs that stand on the ground where it burst.
        for (float side : {-0.3f, 0.3f})
            sphere(blast.centre + engine::Vec3{side * r, r * (0.15f + 0.45f * blast.age), 0},
                   r * (0.35f + 0.35f * blast.age), kSmokeColour.withAlpha(0.8f * smokeFade),
                   false);
        float fire = std::min(1.0f, blast.age / kFireShare);
        if (fire < 1) {
            float fade = 1 - fire;
            sphere(blast.centre, r * (0.3f + 0.5f * fire), kBlastColour.withAlpha(0.9f * fade),
                   true);
            frame.lights.push_back({blast.centre + engine::Vec3{0, 1, 0},
                                    kBlastColour.withAlpha(2.5f * fade), kBlastLightRange});
        }
        if (blast.age < kFlashShare)
            sphere(blast.centre + engine::Vec3{0, r * 0.15f, 0}, r * 0.35f,
                   kBlastCoreColour.withAlpha(1 - blast.age / kFlashShare), true);
    }
    for (const auto& tracer : effects.tracers)
        addTracer(frame, tracer);
    for (const auto& impact : effects.impacts)
        addImpact(frame, impact);
}

}  // namespace

void WindowFrameGatherer::addUiEntry(engine::GameObject& object, const Placed& parent, Placed& here,
                                     size_t sceneOrder) {
    UiEntry entry;
    if (parent.uiEntry >= 0) entry.key = ui_[static_cast<size_t>(parent.uiEntry)].key;
    entry.key.emplace_back(object.shownStamp(), sceneOrder);
    entry.object = &object;
    entry.rect = here.rect;
    here.uiEntry = static_cast<int>(ui_.size());
    ui_.push_back(std::move(entry));
}

void WindowFrameGatherer::emitUi(render::UiFrame& ui, UiTargets& targets) {
    std::vector<const UiEntry*> order;
    order.reserve(ui_.size());
    for (const auto& entry : ui_)
        order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(),
                     [](const UiEntry* a, const UiEntry* b) { return a->key < b->key; });
    for (const UiEntry* entry : order)
        addUiItem(*entry->object, entry->rect, ui, targets);
}

void WindowFrameGatherer::gather(engine::Engine& engine, const ViewEffects& effects,
                                 const UiPointer& pointer, render::FrameView& view,
                                 UiTargets& targets) {
    SceneFrame& frame = view.scene;
    frame = SceneFrame{};
    frame.effects = effects;
    bool inLevel = engine.activeScene() == state::scenes::GamePlay;
    frame.look = WindowPlaceLook::of(engine, inLevel);
    view.ui = render::UiFrame{};
    targets = UiTargets{};

    const Rect screen{0, 0, render::kReferenceWidth, render::kReferenceHeight};
    const engine::Camera* camera = nullptr;
    const engine::GameObject* cameraObject = nullptr;
    SceneGatherer shapes(frame, effects, soldiers_, namesZones_);
    if (!standing_.active) standingSeen_ = false;
    shapes.hold({&standing_, &standingSeen_, &standingTurn_});
    ancestors_.clear();
    ui_.clear();
    size_t sceneOrder = 0;
    engine.walkLive([&](engine::GameObject& object) {
        while (!ancestors_.empty() && ancestors_.back().first != object.parent())
            ancestors_.pop_back();
        Placed parent{Mat4{}, screen};
        if (!ancestors_.empty()) parent = ancestors_.back().second;
        Placed here;
        here.world =
            parent.world * Mat4::trs(object.localPosition, object.localRotation, object.localScale);
        auto* layout = object.GetComponent<engine::UiRect>();
        here.rect = layout ? placeRect(*layout, parent.rect) : parent.rect;
        here.uiEntry = parent.uiEntry;
        // A camera kept from an earlier scene (the ad services keep one to ask its aspect)
        // is no view of this one.
        if (!camera && !rootOf(object).survives)
            if (auto* c = object.GetComponent<engine::Camera>()) {
                camera = c;
                cameraObject = &object;
            }
        shapes.add(object, here.world);
        if (layout) addUiEntry(object, parent, here, ++sceneOrder);
        ancestors_.emplace_back(&object, here);
    });
    emitUi(view.ui, targets);
    markPointer(pointer, view.ui, targets);
    soldiers_.forgetUnseen(effects.time);

    // The player's own view wins wherever it sits in the scene.
    if (auto player = shooter::PlayerVitals::instance.lock())
        if (auto eye = player->mainCamera.lock(); eye && eye->isLive()) {
            camera = eye.get();
            cameraObject = &eye->gameObject();
        }
    if (camera) setCamera(frame, *camera, *cameraObject, effects);
    shapes.addSoldiers(camera ? &frame.camera : nullptr, viewLines_);
    if (!camera) return;
    settleGround(frame);
    addEffects(frame, effects);
    if (heldGunShown_) addHeldGun(frame, effects);
}

void WindowFrameGatherer::holdStanding(const StandingTarget& target) {
    standing_ = target;
}

void WindowFrameGatherer::addHeldGun(render::SceneFrame& frame, const ViewEffects& effects) {
    constexpr float kRaiseSpeed = 5.0f;  // raises per second
    constexpr float kHeldScale = 0.5f;   // the model shrunk to sit in the view's corner
    constexpr int kFirstStoreGun = 3;    // rack positions 3 to 13 are the store's guns
    float dt = static_cast<float>(std::clamp(effects.time - lastTime_, 0.0, 0.1));
    lastTime_ = effects.time;
    auto player = shooter::PlayerVitals::instance.lock();
    if (!player) return;
    auto eye = player->mainCamera.lock();
    auto rack = player->rack.lock();
    if (!eye || !eye->isLive() || !rack) return;
    const shooter::WeaponUnit* unit = rack->current();
    if (!unit || unit->isGrenade || !unit->gameObject().activeInHierarchy()) return;

    bool scoped = effects.zoom > 1;
    raise_ = std::clamp(raise_ + (scoped ? 1.0f : -1.0f) * kRaiseSpeed * dt, 0.0f, 1.0f);
    if (scoped && raise_ >= 1) return;  // the scope's own picture takes over
    if (unit->reloading() && reloadStartedAt_ < 0) reloadStartedAt_ = effects.time;
    if (!unit->reloading()) reloadStartedAt_ = -1;

    content::GunMotion motion;
    motion.recoil = effects.muzzleFlash;
    motion.raise = raise_;
    motion.hands = true;
    if (reloadStartedAt_ >= 0 && unit->reloadTime > 0)
        motion.reload = static_cast<float>(
            std::clamp((effects.time - reloadStartedAt_) / unit->reloadTime, 0.0, 1.0));
    // Low on the right at the hip, to the eye when raised, a little sway as the view walks.
    // A pistol is held out nearer the middle, turned a little so its flank shows.
    int gun = unit->rackPosition - kFirstStoreGun;
    bool pistol = gun < 0;
    float sway = 0.004f * static_cast<float>(std::sin(effects.time * 1.7));
    engine::Vec3 hip = pistol ? engine::Vec3{0.13f, -0.095f + sway, 0.36f}
                              : engine::Vec3{0.2f, -0.2f + sway, 0.56f};
    engine::Vec3 raised{0, -0.07f, 0.3f};
    engine::Vec3 at = hip + (raised - hip) * raise_;
    float turn = (pistol ? -14.0f : -3.0f) * (1 - raise_);
    const render::CameraView& view = frame.camera;
    Mat4 held =
        Mat4::trs(view.eye, view.rotation, {1, 1, 1}) *
        Mat4::trs(at, engine::Quat::euler(0, turn, 0), {kHeldScale, kHeldScale, kHeldScale});
    content::GunModel::build(gun, held, motion, frame.meshes);
}

}  // namespace window
