/*
 * Keeps the player's health, runs the offer to buy more of it and casts the aim ray. Damage and
 * ApplyDamage meet in takeDamage, which posts the events, then lets healthAlert recolour the
 * number and perhaps open the offer, which freezes time. The offer's handlers don't add health
 * themselves: they set the static refill flag, and the next Update turns it into hit points.
 * Update also applies the look before the aim step, and both stop once die() has run. Others, such
 * as NpcWeapon, reach the player through instance, which Awake sets.
 */
#include "shooter/PlayerVitals.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "kit/Layers.h"
#include "shooter/AutoFire.h"
#include "shooter/PlayerInput.h"
#include "shooter/ScreenFade.h"
#include "shooter/ShooterEvents.h"
#include "shooter/SoundMute.h"
#include "shooter/WeaponRack.h"
#include "shooter/WeaponUnit.h"
#include "state/PrefKeys.h"

namespace shooter {

namespace {

// The offer's signs belong to the level, which shows them as it hears of them.
void showCashSign(CashSign sign, bool shown) {
    engine::world().events().post(TopUpSign{TopUp::Health, sign, shown});
}

}  // namespace

engine::Ref<PlayerVitals> PlayerVitals::instance;
bool PlayerVitals::refill = false;

ENGINE_REFLECT(PlayerVitals) {
    r.field("instance", &PlayerVitals::instance).field("refill", &PlayerVitals::refill);
    r.field("hitPoints", &PlayerVitals::hitPoints);
    r.field("maximumHitPoints", &PlayerVitals::maximumHitPoints);
    r.field("invulnerable", &PlayerVitals::invulnerable);
    r.field("regeneration", &PlayerVitals::regeneration);
    r.field("healthText", &PlayerVitals::healthText);
    r.field("Lowhealth", &PlayerVitals::Lowhealth);
    r.field("BuyingHealthPanel", &PlayerVitals::BuyingHealthPanel);
    r.field("buyhealthbool", &PlayerVitals::buyhealthbool);
    r.field("screenFade", &PlayerVitals::screenFade);
    r.field("mainCamera", &PlayerVitals::mainCamera);
    r.field("input", &PlayerVitals::input).field("rack", &PlayerVitals::rack);
    r.method("Regenertae", &PlayerVitals::Regenertae);
    r.method("Cancel", &PlayerVitals::Cancel);
    r.method("cross_buying_health", &PlayerVitals::cross_buying_health);
    r.method("NotCancelhealthpanel", &PlayerVitals::NotCancelhealthpanel);
    r.method("after_buying_health", &PlayerVitals::after_buying_health);
}

namespace {
// The first source carries pain and death, the second the hit marker.
constexpr size_t kEffectSource = 0;
constexpr size_t kHitMarkerSource = 1;
}  // namespace

void PlayerVitals::Awake() {
    // shared_from_this needs an object already held by a shared pointer, so this can't move into a
    // constructor.
    instance = std::static_pointer_cast<PlayerVitals>(shared_from_this());
    // Kept before healthAlert first recolours the text, since that is the colour it goes back to
    // at high health.
    if (healthText) normalColour_ = healthText->colour;
}

void PlayerVitals::Start() {
    // Every level starts unfrozen, whatever the scene before it left behind.
    engine::world().setTimeScale(1);
    updateHealthText();
}

void PlayerVitals::OnDestroy() {
    // Clears the reference only if it still points here, so a player that has registered since
    // keeps its place.
    if (instance.lock().get() == this) instance.reset();
}

// ---------------------------------------------------------------------------------------
// Damage and heal

void PlayerVitals::ApplyDamage(const kit::DamageInfo& hit) {
    // Where the blow came from, seen from the player, on the level.
    engine::Vec3 towards =
        hit.attacker ? hit.attackerPosition - gameObject().position() : -hit.direction;
    // A blow from straight above or below has no level part, so a zero vector goes on to mean no
    // direction, as it does from Damage, and nothing of near-zero length is normalised.
    towards.y = 0;
    takeDamage(hit.amount, towards.length() > 1e-4f ? towards.normalized() : engine::Vec3{});
}

void PlayerVitals::Damage(float amount) {
    takeDamage(amount, {});
}

void PlayerVitals::takeDamage(float amount, const engine::Vec3& towardsSource) {
    if (hitPoints < 1) return;  // already dying: the loss has been started once
    const float before = hitPoints;
    // An invulnerable player loses no points and no PlayerHurt is posted, but the alert and the
    // pain sound below still run.
    if (!invulnerable) hitPoints -= amount;
    if (hitPoints < before)
        engine::world().events().post(PlayerHurt{before - hitPoints, hitPoints, towardsSource});
    updateHealthText();
    if (hitPoints <= 1) {
        // Has to be set before healthAlert runs, which reads it to keep the offer shut on a lost
        // level.
        lost_ = true;
        engine::world().events().post(PlayerDown{false});
    }
    healthAlert();
    pain();
    if (hitPoints < 1) die();
}

void PlayerVitals::Heal(float amount) {
    if (hitPoints < 1) return;
    // The cap is the larger of the maximum and the present value, so healing never takes away
    // points a top-up put above the maximum: at 130 of 100, healing 10 leaves 130.
    hitPoints = std::min(hitPoints + amount, std::max(maximumHitPoints, hitPoints));
    updateHealthText();
    healthAlert();
}

float PlayerVitals::instanceHitPoints() {
    return instance->hitPoints;
}

void PlayerVitals::SetHitPoints(float value) {
    // Changes the value and its text only: no limits are applied, no event is posted, and neither
    // the alert nor death is triggered.
    hitPoints = value;
    updateHealthText();
}

void PlayerVitals::updateHealthText() {
    // Shown as a whole number and never below 0, though hitPoints itself can go negative on the
    // last blow.
    if (healthText) healthText->text = fmt::format("{:.0f}", std::max(hitPoints, 0.0f));
}

void PlayerVitals::healthAlert() {
    float h = hitPoints;
    // The order of these tests matters: a lost level is caught first, so it can't reach the branch
    // that opens the offer and stops time.
    if (h <= kLowHealth && lost_) {
        // A failed level sells no health: an offer still open closes unpaid, and the
        // game runs on into the loss's own freeze.
        healthText->colour = kRed;
        Lowhealth->SetActive(true);
        if (BuyingHealthPanel->activeSelf()) Cancel();
    } else if (h <= kLowHealth && !buyhealthbool) {
        // Reached only while buyhealthbool is false. Cancel sets it, so after the offer is closed
        // another hit at low health goes on to the tests below and doesn't freeze the game again.
        healthText->colour = kRed;
        Lowhealth->SetActive(true);
        BuyingHealthPanel->SetActive(true);
        showCashSign(CashSign::Cover, true);
        engine::world().setTimeScale(0);
    } else if (h > kHighHealth) {
        healthText->colour = normalColour_;
    } else if (h > kWarnHealth) {
        healthText->colour = kYellow;
        Lowhealth->SetActive(false);
    } else {
        healthText->colour = kYellow;
        Lowhealth->SetActive(true);
    }
}

void PlayerVitals::pain() {
    auto sources = SoundMute::sourcesOn(gameObject());
    // The size is checked first, so an object with no sound source is simply silent.
    if (sources.size() > kEffectSource)
        sources[kEffectSource]->PlayOneShot(hitPoints < 1 ? "player_death" : "player_pain");
}

void PlayerVitals::die() {
    // From here Update returns before the look and aim steps, while sounds and top-ups are still
    // handled. The input is wiped as well, because orders already in state would otherwise stay
    // there.
    dead_ = true;
    if (auto in = input.lock()) {
        in->state = kit::InputState{};  // the dead do not walk or shoot
        in->lockAim(PlayerInput::AimLock::Free);
    }
    screenFade->FadeOut(engine::Colour{0, 0, 0, 255}, kDeathFadeLength);
}

void PlayerVitals::PlayHitMarker() {
    auto sources = SoundMute::sourcesOn(gameObject());
    if (sources.size() > kHitMarkerSource) sources[kHitMarkerSource]->PlayOneShot("hit_marker");
}

// ---------------------------------------------------------------------------------------
// Health offer

void PlayerVitals::Regenertae() {
    // The level may be lost while the offer is open; it then closes with no purchase posted.
    if (lost_) {
        Cancel();
        return;
    }
    engine::Prefs& prefs = engine::prefs();
    int32_t cash = prefs.GetInt(state::keys::Cash);
    if (cash >= kTopUpPrice && !refill) {
        // Cash is only read here; the price goes out with the event and this method doesn't write
        // the balance. The health comes later, when applyTopUp sees refill.
        engine::world().events().post(TopUpBought{TopUp::Health, kTopUpPrice});
        showCashSign(CashSign::Cover, false);
        refill = true;
        Cancel();
    } else {
        NotCancelhealthpanel();
        refill = false;
        showCashSign(CashSign::TooLittle, true);
        showCashSign(CashSign::Cover, false);
    }
}

void PlayerVitals::after_buying_health() {
    showCashSign(CashSign::Cover, false);
    refill = !lost_;  // a video watched for a lost level tops up nothing
    Cancel();
}

void PlayerVitals::Cancel() {
    // The one place that closes the offer, whether bought, declined or overtaken by a loss, so
    // time starts again and both signs go out in each case.
    BuyingHealthPanel->SetActive(false);
    buyhealthbool = true;
    engine::world().setTimeScale(1);
    showCashSign(CashSign::TooLittle, false);
    showCashSign(CashSign::Cover, false);
}

void PlayerVitals::cross_buying_health() {
    Cancel();
}

void PlayerVitals::NotCancelhealthpanel() {
    BuyingHealthPanel->SetActive(true);
    // Undoes what Cancel set, so healthAlert may open the offer again. Time stays frozen until
    // Cancel is called.
    buyhealthbool = false;
    engine::world().setTimeScale(0);
}

// ---------------------------------------------------------------------------------------
// The per-frame step

void PlayerVitals::Update() {
    applySoundKeys();
    applyTopUp();
    // Works only from 1 up to the maximum, so it neither revives the dead nor trims points above
    // the maximum. At 2 per second, a step of 0.5 seconds adds 1. The text is refreshed but
    // healthAlert isn't called, so the colour waits for the next hit or heal.
    if (regeneration > 0 && hitPoints >= 1 && hitPoints < maximumHitPoints) {
        hitPoints = std::min(maximumHitPoints, hitPoints + regeneration * engine::time().deltaTime);
        updateHealthText();
    }
    if (dead_) return;
    // The look comes first so that the aim ray follows this frame's view, not the last one's.
    if (auto in = input.lock()) in->applyLook();
    if (aimStepAllowed()) aimStep();
}

void PlayerVitals::applySoundKeys() {
    bool muted = SoundMute::world();
    auto sources = SoundMute::sourcesOn(gameObject());
    for (auto* s : sources)
        s->mute = muted;
    // Held paused for as long as the key is 1; a paused effect is not resumed later:
    // effects are short, and the next one plays afresh.
    if (muted && sources.size() > kEffectSource) sources[kEffectSource]->Pause();
}

void PlayerVitals::applyTopUp() {
    if (!refill) return;
    // Cleared as it is used, so one purchase adds health once.
    refill = false;
    hitPoints += kTopUpHealth;  // a top-up may lift the player above the maximum
    updateHealthText();
    Lowhealth->SetActive(false);
}

bool PlayerVitals::aimStepAllowed() {
    double now = engine::time().time;
    auto in = input.lock();
    bool sprinting = in && in->state.sprint && in->state.move != 0;
    // Catches the frame in which sprinting stops; the pause below is counted from it. Holding
    // sprint without moving doesn't count as sprinting.
    if (wasSprinting_ && !sprinting) sprintEndedAt_ = now;
    wasSprinting_ = sprinting;
    // When this method refuses, aimStep is skipped and hasAimHit_ and aimHit_ keep what the last
    // ray gave them.
    if (sprinting || now - sprintEndedAt_ < kAfterSprintPause) return false;
    if (auto r = rack.lock()) {
        if (r->switching()) return false;
        if (WeaponUnit* unit = r->current(); unit && unit->reloading()) return false;
    }
    return true;
}

void PlayerVitals::noteMoveOrder() {
    // aimStep casts no aim ray until kMoveOrderPause seconds after this moment.
    lastMoveOrder_ = engine::time().time;
}

engine::Vec3 PlayerVitals::aimOrigin() const {
    return mainCamera->gameObject().position();
}

engine::Vec3 PlayerVitals::aimDirection() const {
    return mainCamera->gameObject().forward();
}

void PlayerVitals::aimStep() {
    engine::Vec3 origin = aimOrigin();
    engine::Vec3 direction = aimDirection();
    kit::RayHit reach;
    // This shorter ray sees only the Usable layer and comes first, so auto fire can't go off while
    // the player looks at something to use.
    if (kit::Physics::Raycast(origin, direction, kReachRayLength,
                              kit::layers::bit(kit::layers::Usable), reach))
        return;  // something to use is in reach: the kit offers it instead
    if (engine::time().time - lastMoveOrder_ < kMoveOrderPause) return;
    hasAimHit_ = kit::Physics::Raycast(origin, direction, kAimRayLength, kit::layers::PlayerRayMask,
                                       aimHit_);
    if (!hasAimHit_ || !AutoFire::on) return;
    // Anything hit outside the Default layer is fired at; on the Default layer only objects tagged
    // Metal are, so plain walls and ground draw no shots.
    if (aimHit_.object->layer != kit::layers::Default) {
        engine::log().info("auto fire");
        WeaponUnit::instance->Fire();
    } else if (aimHit_.object->tag == "Metal") {
        WeaponUnit::instance->Fire();
    }
}

}  // namespace shooter
