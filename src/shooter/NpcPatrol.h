#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace shooter {

class EnemyHealth;
class NpcBehaviour;

// An enemy's legs while NPCs fight. It walks its beat out and back (the place gives the
// far end, clear of everything it could walk into), pausing at each end; once alerted it
// goes back to where the scene put it and, where the place put cover in front of that
// spot, crouches behind it. Its hit zones go down with its body, so a shot meets the
// soldier where he is drawn. With NPCs standing it never moves, nor do its zones.
class NpcPatrol final : public engine::Component {
    ENGINE_COMPONENT(NpcPatrol)
public:
    static constexpr float kCrouchDrop = 0.5f;  // how far a crouch lowers the head, metres

    std::array<float, 3> beat{0, 0, 0};  // the walk's far end, from where the scene puts it
    bool cover = false;                  // cover stands in front of where the scene puts it
    float walkSpeed = 1.3f;              // metres per second
    float pause = 2.5f;                  // seconds at each end of the beat
    float turnSpeed = 240;               // degrees per second, to face where it walks
    float crouchSpeed = 2.5f;            // crouches per second

    // How far the body is down this frame, in metres (0 standing).
    float crouchDrop() const { return crouch_ * kCrouchDrop; }
    bool walking() const { return walking_; }

    void Start() override;
    void Update() override;

private:
    struct Zone {
        engine::GameObject* object;
        engine::Vec3 position, scale;
        float height;  // 0 for a round zone, which only goes down
    };
    void walk(engine::GameObject& body, bool alerted);
    void faceWay(engine::GameObject& body, const engine::Vec3& way);
    void crouchTo(engine::GameObject& body, float want);
    void placeZones();

    engine::Vec3 home_;
    float along_ = 0;   // 0 at home, 1 at the beat's far end
    float target_ = 1;  // the end it walks to
    float waited_ = 0;
    float crouch_ = 0;
    bool walking_ = false;
    EnemyHealth* health_ = nullptr;
    NpcBehaviour* mind_ = nullptr;
    std::vector<Zone> zones_;
};

}  // namespace shooter
