/*
 * Applies one blast: gathers colliders in reach, keeps those whose object is damageable, sorts
 * them by distance and hurts each owner once. All targets are collected before the first
 * ApplyDamage() call.
 */
#include "kit/Explosion.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "kit/Collider.h"
#include "kit/Damage.h"
#include "kit/Physics.h"

namespace kit {

float Explosion::falloff(float distance) const {
    if (radius <= 0 || distance >= radius) return 0;
    float inner = radius * 0.5f;
    if (distance <= inner) return 1;
    // With radius 8 the inner half ends at 4, so a distance of 6 gives 1 - 2/4 = 0.5.
    return 1 - (distance - inner) / (radius - inner);
}

int Explosion::detonate() const {
    std::vector<Collider*> found;
    Physics::OverlapSphere(centre, radius, layerMask, found);
    struct Target {
        Damageable* target;
        float distance;
    };
    std::vector<Target> targets;
    for (Collider* c : found)
        if (auto* d = c->gameObject().GetComponent<Damageable>())
            targets.push_back({d, (Physics::WorldCenter(*c) - centre).length()});
    // The part nearest the blast takes it, and each owner is hurt only once.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.distance < b.distance; });
    std::unordered_set<const void*> hurt;
    int count = 0;
    for (const Target& t : targets) {
        // After the sort the first part seen of an owner is its nearest: a head at 2 takes the hit
        // and the body at 3 is skipped.
        if (!hurt.insert(t.target->damageOwner()).second) continue;
        DamageInfo hit;
        // Distance runs to the collider's centre, which may lie beyond the radius although its
        // edge is in reach. The floor still gives such a target a tenth: 20 of 200.
        hit.amount = damage * std::max(falloff(t.distance), 0.1f);
        hit.attackerPosition = centre;
        hit.attacker = attacker;
        hit.fromPlayer = fromPlayer;
        hit.explosion = true;
        hit.force = hit.amount;
        t.target->ApplyDamage(hit);
        ++count;
    }
    return count;
}

}  // namespace kit
