/*
 * Shows the kill cam over a gathered frame and sounds it, taking its timing and places from
 * `cam_`. `takeClick` comes before the controls read the input, so that a skipping click can be
 * withdrawn from it. `showIn` then replaces the frame's camera and overlay and adds the bullet,
 * the puff and the marks, leaving the frame alone when no cam runs. `hear` compares the cam's
 * state with what was last heard, so each sound is asked for once.
 */
#include "window/WindowKillCam.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "audio/SdlAudio.h"
#include "engine/Engine.h"
#include "render/UiLayout.h"
#include "state/PrefKeys.h"
#include "window/WindowInput.h"

namespace window {

namespace {

using render::MeshInstance;
using render::Rgba;
using render::UiItem;

using engine::kRadToDeg;
// The top bar's texts, at most 58 units down, fit within it.
constexpr float kBarHeight = 70;  // reference units, top and bottom
constexpr float kTrailLength = 3.5f;
constexpr double kPuffSeconds = 0.4;
constexpr float kRushGain = 0.8f;
constexpr float kStrikeGain = 1.0f;
const Rgba kPuff{0.55f, 0.1f, 0.08f, 1};
const Rgba kBullet{0.85f, 0.65f, 0.3f, 1};
const Rgba kTrail{1.0f, 0.92f, 0.7f, 1};
const Rgba kBars{0, 0, 0, 0.92f};
const Rgba kTitle{1.0f, 0.82f, 0.25f, 1};
const Rgba kHint{1, 1, 1, 0.75f};

engine::Quat along(const engine::Vec3& way) {
    // The turn that points z along a unit vector: (1, 0, 0) gives a yaw of 90 degrees, and (0, 1,
    // 0) a pitch of -90, since positive pitch looks down. The clamp keeps a length rounded just
    // past 1 from making `asin` return NaN.
    return engine::Quat::euler(-std::asin(std::clamp(way.y, -1.0f, 1.0f)) * kRadToDeg,
                               std::atan2(way.x, way.z) * kRadToDeg, 0);
}

UiItem box(const char* name, render::Rect rect, Rgba colour) {
    UiItem item;
    item.name = name;
    item.rect = rect;
    item.hasImage = true;
    item.imageColour = colour;
    return item;
}

UiItem text(const char* name, std::string words, render::Rect rect, int size, Rgba colour,
            render::TextAlign align) {
    return UiItem::label(name, rect, std::move(words), size, colour, align);
}

}  // namespace

void WindowKillCam::takeClick(WindowInput& input) {
    if (!cam_.running()) return;
    // While aiming a click arrives as a fire press, otherwise as the pointer's; either one skips.
    if (!input.commands().firePressed && !input.pointer().pressed) return;
    cam_.skip();
    input.swallowClick();
}

void WindowKillCam::hear(audio::SdlAudio& audio) {
    bool muted = engine::prefs().GetInt(state::keys::WeaponSoundMuted) == 1;
    // Starts are counted, so a new cam is noticed even if it follows the last one at once. The
    // count is taken over when muted too, so unmuting midway brings no late rush.
    if (cam_.started() != heardStarts_) {
        heardStarts_ = cam_.started();
        strikeHeard_ = false;
        if (!muted) audio.playOwn("killcam_rush", audio::SoundBus::Effects, kRushGain);
    }
    if (!strikeHeard_ && cam_.running() && cam_.sinceStrike() >= 0) {
        strikeHeard_ = true;
        if (!muted) audio.playOwn("killcam_strike", audio::SoundBus::Effects, kStrikeGain);
    }
    if (!cam_.running()) strikeHeard_ = true;  // skipped: no strike after the cut
}

void WindowKillCam::showIn(render::FrameView& view) const {
    if (!cam_.running() || !view.scene.hasCamera) return;
    session::KillCam::View from = cam_.view();
    render::CameraView& camera = view.scene.camera;
    camera.eye = from.eye;
    camera.rotation = from.rotation;
    camera.fieldOfView = from.fieldOfView;
    // Lowered but not raised, so that things close to the new eye are not cut away.
    camera.nearClip = std::min(camera.nearClip, 0.05f);
    addBullet(view.scene);
    view.overlay = render::Overlay{};  // no reticle, no scope: this is not the player's eye
    addMarks(view.ui);
}

void WindowKillCam::addBullet(render::SceneFrame& scene) const {
    // Before the flying test below, as the puff belongs to the time after the bullet has landed.
    // Halfway, at 0.2 seconds, it is 0.425 across with an alpha of 0.375.
    if (double since = cam_.sinceStrike(); since >= 0 && since < kPuffSeconds) {
        // The strike: a puff that swells and thins where the bullet went in.
        auto age = static_cast<float>(since / kPuffSeconds);
        float size = 0.15f + 0.55f * age;
        scene.meshes.push_back({render::Shape::Sphere,
                                render::Mat4::trs(cam_.to(), {}, {size, size, size}),
                                {kPuff.withAlpha(0.75f * (1 - age))}});
    }
    if (!cam_.bulletFlying()) return;
    engine::Vec3 way = (cam_.to() - cam_.from()).normalized();
    engine::Vec3 at = cam_.bullet();
    // The streak is long in z and takes this turn as it is; the capsule is long in y and is first
    // tipped by 90 degrees.
    engine::Quat turn = along(way);
    // The round itself, a brass slug along its line, and the air it parts behind it.
    MeshInstance slug{
        render::Shape::Capsule,
        render::Mat4::trs(at, turn * engine::Quat::euler(90, 0, 0), {0.03f, 0.045f, 0.03f}),
        {kBullet}};
    slug.material.surface = render::Surface::Metal;
    scene.meshes.push_back(slug);
    // No longer than the way flown, so it doesn't reach back past the muzzle: after 2 units it is
    // 2 long, centred 1 behind the round.
    float trail = std::min(kTrailLength, (at - cam_.from()).length());
    MeshInstance streak{render::Shape::Box,
                        render::Mat4::trs(at - way * (trail * 0.5f), turn, {0.008f, 0.008f, trail}),
                        {kTrail.withAlpha(0.45f)}};
    streak.material.glow = true;
    scene.meshes.push_back(streak);
}

void WindowKillCam::addMarks(render::UiFrame& ui) const {
    const float width = render::kReferenceWidth, height = render::kReferenceHeight;
    // The bars go in before the words that lie on them.
    ui.items.push_back(box("killcam/top", {0, 0, width, kBarHeight}, kBars));
    ui.items.push_back(box("killcam/bottom", {0, height - kBarHeight, width, kBarHeight}, kBars));
    ui.items.push_back(
        text("killcam/title", "KILL CAM", {40, 14, 400, 44}, 34, kTitle, render::TextAlign::Left));
    // The straight line from shot to hit, to the nearest metre: 120.4 reads "120 m".
    float metres = (cam_.to() - cam_.from()).length();
    ui.items.push_back(text("killcam/range", fmt::format("{:.0f} m", metres),
                            {width - 440, 14, 400, 44}, 30, kTitle, render::TextAlign::Right));
    ui.items.push_back(text("killcam/skip", "Click to skip",
                            {width - 440, height - kBarHeight + 18, 400, 36}, 22, kHint,
                            render::TextAlign::Right));
}

}  // namespace window
