#pragma once

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "kit/Damage.h"
#include "kit/Physics.h"

namespace shooter {

class PlayerInput;
class ScreenFade;
class WeaponRack;

// The player of the level: hit points, damage and death, the health offer, and the
// per-frame step that aims and fires by itself while auto-fire is on.
class PlayerVitals : public engine::Component, public kit::Damageable {
    ENGINE_COMPONENT(PlayerVitals)
public:
    // Health offer and alert.
    static constexpr float kLowHealth = 60;
    static constexpr float kWarnHealth = 90;
    static constexpr float kHighHealth = 250;
    static constexpr float kTopUpHealth = 250;
    static constexpr int32_t kTopUpPrice = 500;
    // Aim.
    static constexpr float kAimRayLength = 500;
    static constexpr float kReachRayLength = 2.5f;
    static constexpr double kMoveOrderPause = 0.5;
    static constexpr double kAfterSprintPause = 0.4;
    static constexpr double kDeathFadeLength = 1.2;
    static inline const engine::Colour kRed{255, 0, 0, 255};
    static inline const engine::Colour kYellow{255, 255, 0, 255};

    static engine::Ref<PlayerVitals> instance;
    static bool refill;

    float hitPoints = 250;
    float maximumHitPoints = 250;
    bool invulnerable = false;
    float regeneration = 0;  // hit points per second the kit gives back, up to the maximum
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::GameObject> Lowhealth;
    engine::Ref<engine::GameObject> BuyingHealthPanel;
    bool buyhealthbool = false;
    engine::Ref<ScreenFade> screenFade;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<PlayerInput> input;
    engine::Ref<WeaponRack> rack;

    // The kit's damage and heal of the player.
    void ApplyDamage(const kit::DamageInfo& hit) override;
    void Damage(float amount);
    void Heal(float amount);
    void SetHitPoints(float value);  // no hook runs
    // The running player's hit points, for the HUD; a missing player is a missing reference.
    static float instanceHitPoints();
    bool dead() const { return dead_; }
    void PlayHitMarker();

    // Health offer buttons.
    void Regenertae();
    void Cancel();
    void cross_buying_health();
    void NotCancelhealthpanel();
    void after_buying_health();

    engine::Vec3 aimOrigin() const;
    engine::Vec3 aimDirection() const;
    // The last aim ray: whether it met something, and what.
    bool aimHit(kit::RayHit& hit) const {
        hit = aimHit_;
        return hasAimHit_;
    }
    void noteMoveOrder();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A blow of `amount` from the direction `towardsSource` (zero: from nowhere).
    void takeDamage(float amount, const engine::Vec3& towardsSource);
    void updateHealthText();
    void healthAlert();
    void pain();
    void die();
    void applySoundKeys();
    void applyTopUp();
    bool aimStepAllowed();
    void aimStep();

    engine::Colour normalColour_;
    bool dead_ = false;
    bool lost_ = false;  // the hit points fell to 1 or less: this level is failed
    double lastMoveOrder_ = -1e9;
    double sprintEndedAt_ = -1e9;
    bool wasSprinting_ = false;
    bool hasAimHit_ = false;
    kit::RayHit aimHit_;
};

}  // namespace shooter
