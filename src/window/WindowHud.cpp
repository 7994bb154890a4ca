#include "window/WindowHud.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "level/GameManager.h"
#include "level/KillTargets.h"
#include "shooter/AimDownSights.h"
#include "shooter/EnemyHealth.h"
#include "shooter/NpcBehaviour.h"
#include "shooter/NpcPatrol.h"
#include "shooter/PlayerInput.h"
#include "shooter/PlayerVitals.h"
#include "shooter/ShooterEvents.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"
#include "window/WindowOfferFirst.h"

namespace window {

namespace {

using render::Rect;
using render::Rgba;
using render::UiItem;

const char* const kLevelScene = "GamePlay";
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold{1.0f, 0.82f, 0.25f, 1};
const Rgba kEmpty{1.0f, 0.3f, 0.25f, 1};
const Rgba kBarTrack{0, 0, 0, 0.5f};
const Rgba kHurtRed{0.9f, 0.1f, 0.05f, 1};
const Rgba kBreath{0.55f, 0.8f, 1.0f, 0.9f};
const Rgba kWindedBreath{1.0f, 0.45f, 0.3f, 0.9f};
const Rgba kSuspicion{1.0f, 0.85f, 0.2f, 0.95f};
const Rgba kAlarm{1.0f, 0.25f, 0.15f, 1};
const Rgba kDroneTag{1.0f, 0.65f, 0.3f, 1};
constexpr float kMarkAboveHead = 0.45f;  // metres over the head's centre
// Reference units (1280 x 720): the right-hand column beside the pause button and above
// the fire button and the grenade, clear of the game's own labels.
constexpr float kColumnX = 900;
constexpr float kColumnWidth = 340;
constexpr float kColumnRight = kColumnX + kColumnWidth;
constexpr float kObjectiveTop = 96;
// While an offer is open the column keeps to the strip right of its card, the level and the
// count step down below its coin at the top right, and all of it lies under the offer's
// shade, which lets half the view through.
constexpr float kOfferColumnX = 1028;
constexpr float kObjectiveUnderOffer = 170;
constexpr float kUnderOfferShade = 0.5f;
constexpr float kHurtRadius = 200;   // from the centre of the view
constexpr float kScopeRadius = 330;  // the lens, as the renderer draws it

UiItem label(std::string name, std::string text, Rect rect, int size, Rgba colour,
             render::TextAlign align = render::TextAlign::Right) {
    UiItem item = UiItem::label(std::move(name), rect, std::move(text), size, colour, align);
    item.textEdged = true;  // laid over the view
    return item;
}

UiItem bar(std::string name, Rect rect, float fraction, Rgba colour) {
    UiItem item;
    item.name = std::move(name);
    item.rect = rect;
    item.hasImage = true;
    item.imageColour = colour;
    item.hasSlider = true;
    item.sliderFraction = std::clamp(fraction, 0.0f, 1.0f);
    return item;
}

// The level's own HUD is up: not paused, not won or lost.
bool hudShown(engine::Engine& engine) {
    if (engine.activeScene() != kLevelScene) return false;
    auto level = level::GameManager::instance.lock();
    return level && level->UICanvesOne && level->UICanvesOne->activeInHierarchy();
}

// Where a world point falls on the reference 1280 x 720 view; false behind the camera.
bool onView(const engine::Camera& camera, const engine::Vec3& point, float& x, float& y) {
    const engine::GameObject& eye = camera.gameObject();
    engine::Vec3 seen = eye.rotation().conjugate().rotate(point - eye.position());
    if (seen.z < 0.5f) return false;
    float up = std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
    float across = up * (1280.0f / 720.0f);
    x = 640 + 640 * seen.x / (seen.z * across);
    y = 360 - 360 * seen.y / (seen.z * up);
    return x > -40 && x < 1320 && y > -40 && y < 760;
}

void dimUnderOffer(std::vector<UiItem>& items, size_t from) {
    for (size_t i = from; i < items.size(); ++i) {
        Rgba& c = items[i].textColour;
        c = Rgba{c.r * kUnderOfferShade, c.g * kUnderOfferShade, c.b * kUnderOfferShade, c.a};
    }
}

// Through the scope the world shows only in the lens: a mark on the black round it would
// point at a soldier the player cannot see. The margin keeps the whole mark on the glass.
bool inLens(float x, float y) {
    constexpr float kMarkReach = 40;
    return std::hypot(x - 640, y - 360) <= kScopeRadius - kMarkReach;
}

bool pausePanelUp() {
    auto level = level::GameManager::instance.lock();
    return level && level->PausePanel && level->PausePanel->activeInHierarchy();
}

}  // namespace

void WindowHud::subscribe(engine::EventChannel& events) {
    subscriptions_.push_back(events.subscribe<shooter::PlayerHurt>([this](const auto& hurt) {
        if (hurt.towardsSource.length() <= 0) return;
        hurtFrom_ = hurt.towardsSource;
        hurtAge_ = 0;
    }));
    subscriptions_.push_back(events.subscribe<shooter::ReloadStarted>([this](const auto& r) {
        reloadWeapon_ = r.weapon;
        reloadFrom_ = engine::time().time;
        reloadLength_ = r.seconds;
    }));
}

void WindowHud::unsubscribe() {
    subscriptions_.clear();
}

void WindowHud::onSceneChange() {
    hurtAge_ = kHurtMarkerSeconds;
    hintChecked_ = hintDue_ = false;
    hintShownFor_ = 0;
    reloadWeapon_ = -1;
}

void WindowHud::afterFrame(engine::Engine& engine, float realDelta) {
    hurtAge_ = std::min(kHurtMarkerSeconds, hurtAge_ + realDelta);
    if (!hudShown(engine)) return;
    // The controls, the first time a level is played on this save; seen once, never again
    // unasked (the pause panel shows them too).
    if (!hintChecked_) {
        hintChecked_ = true;
        hintDue_ = engine.prefs().GetInt(state::windowKeys::ControlsHintSeen) != 1;
    }
    if (!hintDue_) return;
    hintShownFor_ += realDelta;
    if (hintShownFor_ < kHintSeconds) return;
    hintDue_ = false;
    engine.prefs().SetInt(state::windowKeys::ControlsHintSeen, 1);
}

void WindowHud::addTo(engine::Engine& engine, render::UiFrame& ui) const {
    // On the pause panel the hint goes between its title and its rows, clear of its buttons.
    if (engine.activeScene() == kLevelScene && pausePanelUp()) addHint(ui, kPauseHintTop);
    if (!hudShown(engine)) return;
    // Only over the running play: an offer that stops the game has the middle to itself.
    if (hintDue_ && engine.timeScale() > 0) addHint(ui, kPlayHintTop);
    if (WindowOfferFirst::offerOpen()) {
        // The column reads as the level's own labels do under the offer's shade; what marks
        // the view itself (soldiers, the scope, the blow, a reload) would lie over its card.
        const size_t column = ui.items.size();
        addObjective(engine, ui, {kOfferColumnX, kObjectiveUnderOffer});
        addWeapon(engine, ui, kOfferColumnX, false);
        dimUnderOffer(ui.items, column);
        return;
    }
    addObjective(engine, ui, {kColumnX, kObjectiveTop});
    addWeapon(engine, ui, kColumnX, true);
    addAwareness(engine, ui);
    addScope(engine, ui);
    addHurtMarker(engine, ui);
}

void WindowHud::addAwareness(engine::Engine& engine, render::UiFrame& ui) const {
    auto player = shooter::PlayerVitals::instance.lock();
    auto camera = player ? player->mainCamera.lock() : nullptr;
    if (!camera) return;
    auto* sights = engine.first<shooter::AimDownSights>();
    const bool scoped = sights && sights->scoped();
    double now = engine::time().time;
    for (const shooter::NpcBehaviour* mind : shooter::NpcBehaviour::inPlay()) {
        const engine::GameObject* enemy = mind->gameObject().parent();
        if (mind->dead() || !enemy) continue;
        auto* legs = enemy->GetComponent<shooter::NpcPatrol>();
        float drop = legs ? legs->crouchDrop() : 0;
        engine::Vec3 over = enemy->position() + engine::Vec3{0, 0.75f + kMarkAboveHead - drop, 0};
        float x = 0, y = 0;
        if (!onView(*camera, over, x, y) || (scoped && !inLens(x, y))) continue;
        if (enemy->tag != shooter::EnemyHealth::kCountedTag) {
            // The drone does its share of the shooting but counts for nothing: say so.
            ui.items.push_back(label("hud/drone", "Drone", {x - 90, y - 44, 180, 24}, 18, kDroneTag,
                                     render::TextAlign::Centre));
            ui.items.push_back(label("hud/drone-note", "not on the objective",
                                     {x - 90, y - 24, 180, 20}, 14, kDroneTag,
                                     render::TextAlign::Centre));
            continue;
        }
        if (mind->alerted()) {
            double since = now - mind->alertedAt();
            if (mind->alertedAt() < 0 || since >= kAlertMarkSeconds) continue;
            float fade = static_cast<float>(1 - since / kAlertMarkSeconds);
            ui.items.push_back(label("hud/alerted", "!", {x - 12, y - 30, 24, 28}, 26,
                                     kAlarm.withAlpha(fade), render::TextAlign::Centre));
            continue;
        }
        float sure = mind->detection();
        if (sure <= 0) continue;
        ui.items.push_back(label("hud/suspicious", "?", {x - 12, y - 32, 24, 24}, 20, kSuspicion,
                                 render::TextAlign::Centre));
        // The whole bar is his alert; the filled part how near he is to it.
        UiItem track;
        track.name = "hud/suspicion-track";
        track.rect = {x - 18, y - 7, 36, 8};
        track.hasImage = true;
        track.imageColour = kBarTrack;
        ui.items.push_back(track);
        ui.items.push_back(bar("hud/suspicion", {x - 17, y - 6, 34, 6}, sure, kSuspicion));
    }
}

void WindowHud::addObjective(engine::Engine& engine, render::UiFrame& ui, Point at) const {
    auto level = level::GameManager::instance.lock();
    int32_t index = engine.prefs().GetInt(state::keys::Level);
    if (!level || index < 0 || index >= static_cast<int32_t>(level::kKillTargets.size())) return;
    ui.items.push_back(label("hud/level", fmt::format("Level {}", index + 1),
                             {at.x, at.y, kColumnRight - at.x, 26}, 20, kWhite));
    const int32_t target = level::kKillTargets[static_cast<size_t>(index)];
    ui.items.push_back(label("hud/objective", fmt::format("{} / {}", level->enemyKilled, target),
                             {at.x, at.y + 26, kColumnRight - at.x, 36}, 30, kGold));
    // What the count is of: the count alone does not say what wins the level.
    ui.items.push_back(label("hud/goal", fmt::format("Kill {} enemies to win", target),
                             {at.x, at.y + 62, kColumnRight - at.x, 24}, 18, kWhite));
}

void WindowHud::addWeapon(engine::Engine&, render::UiFrame& ui, float left, bool withReload) const {
    auto rack = shooter::WeaponRack::instance.lock();
    shooter::WeaponUnit* unit = rack ? rack->current() : nullptr;
    if (!unit) return;
    ui.items.push_back(label("hud/gun", unit->gameObject().name,
                             {left, 410, kColumnRight - left, 30}, 22, kWhite));
    std::string rounds = unit->isGrenade ? std::to_string(unit->ammo)
                                         : fmt::format("{} / {}", unit->ammo, unit->reserveAmmo);
    ui.items.push_back(label("hud/ammo", rounds, {left, 440, kColumnRight - left, 44}, 34,
                             unit->ammo > 0 ? kGold : kEmpty));
    if (!withReload || !unit->reloading()) return;
    float done = 1;
    if (reloadWeapon_ == unit->rackPosition && reloadLength_ > 0)
        done = static_cast<float>((engine::time().time - reloadFrom_) / reloadLength_);
    ui.items.push_back(
        label("hud/reloading", "Reloading", {kColumnX, 486, kColumnWidth - 170, 24}, 18, kWhite));
    ui.items.push_back(
        bar("hud/reload", {kColumnX + kColumnWidth - 160, 494, 160, 8}, done, kGold));
}

void WindowHud::addScope(engine::Engine& engine, render::UiFrame& ui) const {
    auto* sights = engine.first<shooter::AimDownSights>();
    auto player = shooter::PlayerVitals::instance.lock();
    if (!sights || !sights->scoped() || !player) return;
    const float cx = 640, cy = 360;
    // The distance to what the reticle rests on, beside the lower right of the cross.
    kit::RayHit hit;
    std::string range = player->aimHit(hit) ? fmt::format("{:.0f} m", hit.distance) : "---";
    ui.items.push_back(label("hud/range", range, {cx + 40, cy + 40, 160, 30}, 22, kWhite,
                             render::TextAlign::Left));
    float magnification = sights->normalFieldOfView / std::max(sights->scopedFieldOfView(), 0.1f);
    ui.items.push_back(label("hud/zoom", fmt::format("{:.0f}x", magnification),
                             {cx + 40, cy - 70, 160, 30}, 20, kWhite, render::TextAlign::Left));
    // Range marks down the vertical line: where a farther target sits in the lens.
    for (int mark = 1; mark <= 4; ++mark) {
        float y = cy + 45.0f * static_cast<float>(mark);
        float half = mark % 2 == 0 ? 14 : 8;
        UiItem tick;
        tick.name = "hud/range-mark";
        tick.rect = {cx - half, y - 1.5f, 2 * half, 3};
        tick.hasImage = true;
        tick.imageColour = Rgba{0, 0, 0, 0.9f};
        ui.items.push_back(tick);
    }
    // The breath under the lens: how long it can still be held.
    if (auto in = player->input.lock()) {
        const kit::AimSway& sway = in->sway();
        ui.items.push_back(bar("hud/breath", {cx - 120, cy + kScopeRadius - 34, 240, 10},
                               sway.breath(), sway.winded() ? kWindedBreath : kBreath));
        if (sway.holdingBreath())
            ui.items.push_back(label("hud/breath-held", "Holding breath",
                                     {cx - 120, cy + kScopeRadius - 62, 240, 24}, 18, kBreath,
                                     render::TextAlign::Centre));
    }
}

void WindowHud::addHint(render::UiFrame& ui, float top) const {
    // In the middle, clear of the banners at the top and the bottom left.
    UiItem backing;
    backing.name = "hud/hint";
    backing.rect = {320, top, 640, 3 * kHintLine + 8};
    backing.hasImage = true;
    backing.imageColour = Rgba{0, 0, 0, 0.55f};
    ui.items.push_back(backing);
    auto key = [this](Action action) { return WindowBindings::nameOf(bindings_.inputOf(action)); };
    const std::string lines[] = {
        fmt::format("Click the view to aim - {}: fire - {}: scope", key(Action::Fire),
                    key(Action::Scope)),
        fmt::format("Wheel or + and -: zoom - {}: steady - {}: reload", key(Action::HoldBreath),
                    key(Action::Reload)),
        fmt::format("{}: grenade - 1 to 9: guns - {}: pause", key(Action::Grenade),
                    key(Action::Pause)),
    };
    float y = top + 4;
    for (const std::string& line : lines) {
        ui.items.push_back(label("hud/hint-line", line, {330, y, 620, kHintLine}, 18, kWhite,
                                 render::TextAlign::Centre));
        y += kHintLine;
    }
}

void WindowHud::addHurtMarker(engine::Engine&, render::UiFrame& ui) const {
    auto player = shooter::PlayerVitals::instance.lock();
    if (hurtAge_ >= kHurtMarkerSeconds || !player || !player->mainCamera) return;
    // Where the blow came from, as seen from the view: straight ahead is the top.
    engine::Quat view = player->mainCamera->gameObject().rotation();
    engine::Vec3 seen = view.conjugate().rotate(hurtFrom_);
    float angle = std::atan2(seen.x, seen.z);
    float fade = 1 - hurtAge_ / kHurtMarkerSeconds;
    UiItem marker;
    marker.name = "hud/hurt-from";
    float x = 640 + kHurtRadius * std::sin(angle), y = 360 - kHurtRadius * std::cos(angle);
    marker.rect = {x - 50, y - 7, 100, 14};
    marker.hasImage = true;
    marker.imageColour = kHurtRed.withAlpha(0.85f * fade);
    marker.turned = true;
    float c = std::cos(angle), s = std::sin(angle);
    marker.axes[0] = c;
    marker.axes[1] = s;
    marker.axes[2] = -s;
    marker.axes[3] = c;
    ui.items.push_back(marker);
}

}  // namespace window
