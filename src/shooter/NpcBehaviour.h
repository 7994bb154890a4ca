#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace kit {
struct WorldPose;
}

namespace shooter {

class EnemyHealth;
class NpcWeapon;

// An enemy's mind: it stands guard, notices the player in sight (or when hurt), turns to
// face them and has its weapon shoot while NPCs are allowed to fight.
class NpcBehaviour final : public engine::Component {
    ENGINE_COMPONENT(NpcBehaviour)
public:
    float sightRange = 160;
    float turnSpeed = 180;  // degrees per second
    float eyeHeight = 1.6f;

    bool alerted() const { return alerted_; }
    void Alert();
    void OnDeath();

    void Start() override;
    void Update() override;

private:
    bool seesPlayer() const;
    void faceTarget(engine::GameObject& body, const kit::WorldPose& pose,
                    const engine::Vec3& target);
    engine::GameObject& body() const;
    mutable engine::GameObject* body_ = nullptr;
    EnemyHealth* health_ = nullptr;
    NpcWeapon* weapon_ = nullptr;
    bool alerted_ = false;
    bool dead_ = false;
    float lookTimer_ = 0;
};

}  // namespace shooter
