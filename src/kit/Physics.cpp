/*
 * Holds the colliders that have been added, each beside its world-space shape, and answers ray,
 * sphere and solid queries by walking those shapes. Adding or moving a collider only marks its
 * shape as stale; the queries call refresh() first, so they see objects where they stand at that
 * moment. Each collider carries its own index in both lists (`slot` and `staleAt`), which spares a
 * search when it is marked or removed, and code that reorders a list must put those indices right.
 * The lists are shared without a lock, so calls must not overlap.
 */
#include "kit/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "kit/BoxCollider.h"
#include "kit/Collider.h"
#include "kit/Layers.h"
#include "kit/SphereCollider.h"
#include "kit/WorldPose.h"

namespace kit {

using engine::Quat;
using engine::Vec3;

namespace {

// One collider's shape in world space. Boxes keep a bounding sphere for a cheap first test.
struct Shape {
    Vec3 centre;
    // For a sphere this is its radius, so the first test is already exact. For a box it reaches
    // the corners: half extents 1, 2, 2 give 3.
    float boundRadius = 0;
    uint32_t layerBit = 0;
    bool box = false;
    Quat toLocal;  // world to box frame
    Vec3 half;     // box half extents
    Collider* collider = nullptr;
};

// shapes[i] is the shape of colliders[i]; `stale` lists the colliders whose shape waits.
struct World {
    std::vector<Collider*> colliders;
    std::vector<Shape> shapes;
    std::vector<Collider*> stale;
    // While set, every shape is worked out at the next refresh, whatever `stale` lists.
    bool allStale = false;
    uint64_t refreshed = 0;
};

World& world() {
    static World w;
    return w;
}

float maxComponent(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Shape shapeOf(Collider& collider, WorldPoseMemo* poses = nullptr) {
    Shape s;
    s.collider = &collider;
    const engine::GameObject& object = collider.gameObject();
    s.layerBit = layers::bit(object.layer);
    WorldPose pose = poses ? poses->of(object) : WorldPose::of(object);
    Vec3 offset = collider.localCenter();
    // Scaled before it is turned, because the offset and the scale both belong to the object's own
    // frame.
    offset = {offset.x * pose.scale.x, offset.y * pose.scale.y, offset.z * pose.scale.z};
    s.centre = pose.position + pose.rotation.rotate(offset);
    if (auto* box = engine::exactCast<BoxCollider>(&collider)) {
        s.box = true;
        s.half = {std::fabs(box->size[0] * pose.scale.x) * 0.5f,
                  std::fabs(box->size[1] * pose.scale.y) * 0.5f,
                  std::fabs(box->size[2] * pose.scale.z) * 0.5f};
        // For a unit rotation the conjugate is the inverse, so this takes world directions into
        // the box's frame.
        s.toLocal = pose.rotation.conjugate();
        s.boundRadius = s.half.length();
    } else if (auto* sphere = engine::exactCast<SphereCollider>(&collider)) {
        // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 with
        // scale 1, 3, 2 becomes 1.5.
        s.boundRadius = std::fabs(sphere->radius) * maxComponent(pose.scale);
    }
    return s;
}

void refreshOne(World& w, Collider& collider, WorldPoseMemo& poses) {
    w.shapes[static_cast<size_t>(collider.slot)] = shapeOf(collider, &poses);
    collider.staleAt = -1;
    ++w.refreshed;
}

void refresh() {
    World& w = world();
    WorldPoseMemo poses;  // nothing moves while the shapes are brought up to date
    if (w.allStale) {
        for (Collider* c : w.colliders)
            refreshOne(w, *c, poses);
        // Those waiting are also in `colliders`, so refreshOne has already set their `staleAt`
        // back to -1.
        w.stale.clear();
        w.allStale = false;
        return;
    }
    for (Collider* c : w.stale)
        refreshOne(w, *c, poses);
    w.stale.clear();
}

void markStale(World& w, Collider& collider) {
    // Outside the world there is no shape to refresh, and a second entry in the list would leave
    // `staleAt` pointing at only one of the two.
    if (collider.slot < 0 || collider.staleAt >= 0) return;
    collider.staleAt = static_cast<int32_t>(w.stale.size());
    w.stale.push_back(&collider);
}

// Every collider class is one of these two (both final).
Collider* asCollider(engine::Component* component) {
    if (auto* box = engine::exactCast<BoxCollider>(component)) return box;
    return engine::exactCast<SphereCollider>(component);
}

// Goes through the whole subtree, since a child's world pose follows from its parents'.
void markStaleBelow(World& w, const engine::GameObject& object) {
    for (const auto& component : object.components())
        if (Collider* collider = asCollider(component.get())) markStale(w, *collider);
    for (const auto& child : object.children())
        markStaleBelow(w, *child);
}

// Entry distance of the ray into a box given in its own frame; false when it misses.
bool slab(const Vec3& o, const Vec3& d, const Vec3& half, float maxT, float& tHit) {
    // The ray is inside the box while it is between all three pairs of faces: from the latest
    // entry, tMin, to the earliest exit, tMax. With half extents 1, a ray from x = -5 along +x
    // enters at 4 and leaves at 6, so it hits at 4.
    float tMin = 0, tMax = maxT;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {half.x, half.y, half.z};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(os[i]) > hs[i]) inside = false;
        // Parallel to this pair of faces, the ray never crosses them; it stays between them or
        // misses, and the division below is avoided.
        if (std::fabs(ds[i]) < 1e-8f) {
            if (std::fabs(os[i]) > hs[i]) return false;
            continue;
        }
        float inv = 1.0f / ds[i];
        float t0 = (-hs[i] - os[i]) * inv;
        float t1 = (hs[i] - os[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (inside) return false;
    tHit = tMin;
    return true;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float length, uint32_t layerMask,
                      RayHit& hit) {
    refresh();
    // The sums below need a direction of length 1; `length` is thus in world units however long
    // `direction` is.
    Vec3 d = direction.normalized();
    if (d.x == 0 && d.y == 0 && d.z == 0) return false;
    float best = length;
    const Shape* nearest = nullptr;
    for (const Shape& s : world().shapes) {
        if (!(s.layerBit & layerMask)) continue;
        Vec3 oc = s.centre - origin;
        float along = oc.dot(d);
        float r2 = s.boundRadius * s.boundRadius;
        // Squared distance from the sphere's centre to the ray's line, by Pythagoras. With the
        // centre 10 ahead and 3 aside, along is 10 and off2 is 109 - 100 = 9; a radius of 5 gives
        // a half chord of 4, so the ray is within from 6 to 14.
        float off2 = oc.dot(oc) - along * along;
        if (off2 > r2) continue;
        float halfChord = std::sqrt(r2 - off2);
        // Skips what begins beyond the nearest hit so far or lies wholly behind the origin.
        if (along - halfChord > best || along + halfChord < 0) continue;
        float t;
        if (s.box) {
            Vec3 lo = s.toLocal.rotate(origin - s.centre);
            Vec3 ld = s.toLocal.rotate(d);
            if (!slab(lo, ld, s.half, best, t)) continue;
        } else {
            t = along - halfChord;
            if (t < 0) continue;  // the ray starts inside
        }
        // At equal distance the later shape in the list wins.
        if (t <= best) {
            best = t;
            nearest = &s;
        }
    }
    if (!nearest) return false;
    hit.collider = nearest->collider;
    hit.object = &nearest->collider->gameObject();
    hit.distance = best;
    hit.point = origin + d * best;
    return true;
}

void Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                            std::vector<Collider*>& found) {
    refresh();
    for (const Shape& s : world().shapes) {
        if (!(s.layerBit & layerMask)) continue;
        if (s.box) {
            // In the box's frame, clamping gives the box's nearest point to the centre. With half
            // extents 1 and the centre at x = 3, that is x = 1, 2 away. A centre inside is its own
            // nearest point, at distance 0.
            Vec3 local = s.toLocal.rotate(centre - s.centre);
            Vec3 nearest{std::clamp(local.x, -s.half.x, s.half.x),
                         std::clamp(local.y, -s.half.y, s.half.y),
                         std::clamp(local.z, -s.half.z, s.half.z)};
            if ((local - nearest).length() <= radius) found.push_back(s.collider);
        } else if ((s.centre - centre).length() <= radius + s.boundRadius) {
            found.push_back(s.collider);
        }
    }
}

// Adds to `found` without emptying it, as OverlapSphere does.
void Physics::Solids(uint32_t layerMask, std::vector<Solid>& found) {
    refresh();
    for (const Shape& s : world().shapes) {
        if (!(s.layerBit & layerMask)) continue;
        if (s.box)
            found.push_back({s.centre, s.half, s.toLocal});
        else
            found.push_back({s.centre, {s.boundRadius, s.boundRadius, s.boundRadius}, {}, true});
    }
}

Vec3 Physics::WorldCenter(const Collider& collider) {
    if (collider.slot >= 0) {
        refresh();
        return world().shapes[static_cast<size_t>(collider.slot)].centre;
    }
    // A collider outside the world has no stored shape, so one is worked out on the spot and
    // thrown away.
    return shapeOf(const_cast<Collider&>(collider)).centre;
}

void Physics::add(Collider& collider) {
    World& w = world();
    if (collider.slot >= 0) return;
    collider.slot = static_cast<int32_t>(w.colliders.size());
    w.colliders.push_back(&collider);
    // An empty shape keeps both lists the same length; refresh() fills it before a query reads it.
    w.shapes.emplace_back();
    markStale(w, collider);  // worked out at the next query, where it stands then
}

void Physics::remove(Collider& collider) {
    World& w = world();
    if (collider.slot < 0) return;
    // Leaves the waiting list first, or the next refresh would follow a pointer to a collider that
    // has no slot.
    if (collider.staleAt >= 0) {
        Collider* lastStale = w.stale.back();
        w.stale[static_cast<size_t>(collider.staleAt)] = lastStale;
        lastStale->staleAt = collider.staleAt;
        w.stale.pop_back();
        collider.staleAt = -1;
    }
    // Swap with the last one, its shape with it; the order stays as it always was.
    size_t index = static_cast<size_t>(collider.slot);
    Collider* last = w.colliders.back();
    w.colliders[index] = last;
    w.shapes[index] = w.shapes.back();
    // Removing slot 1 of 4 moves the collider from slot 3 into slot 1.
    last->slot = static_cast<int32_t>(index);
    w.colliders.pop_back();
    w.shapes.pop_back();
    // Must come after the line that sets `last->slot`: when the collider is itself the last one,
    // that line writes its old index back.
    collider.slot = -1;
}

void Physics::markMoved(const engine::GameObject& object) {
    World& w = world();
    // With everything already due for refresh, walking the subtree would add nothing.
    if (!w.allStale) markStaleBelow(w, object);
}

void Physics::markMoved() {
    world().allStale = true;
}

size_t Physics::liveCount() {
    return world().colliders.size();
}

uint64_t Physics::shapesRefreshed() {
    return world().refreshed;
}

}  // namespace kit
