/*
 * Works out an object's world pose by listing its chain of parents and then composing from the
 * root down with below(). WorldPoseMemo keeps the last chain with its poses and composes only the
 * part that differs. Chains of more than kMaxDepth objects go to the engine's own accessors
 * through slowWay().
 */
#include "kit/WorldPose.h"

#include <array>

namespace kit {

namespace {

constexpr size_t kMaxDepth = WorldPoseMemo::kMaxDepth;

bool deeperThanWalked(const engine::GameObject& object) {
    size_t depth = 0;
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (++depth > kMaxDepth) return true;
    return false;
}

WorldPose slowWay(const engine::GameObject& object) {
    return {object.position(), object.rotation(), object.localScale};
}

}  // namespace

WorldPose WorldPose::ofRoot(const engine::GameObject& root) {
    WorldPose pose;
    pose.position = root.localPosition;
    pose.rotation = root.localRotation;
    pose.scale = root.localScale;
    return pose;
}

WorldPose WorldPose::below(const WorldPose& parentPose, const engine::GameObject& parent,
                           const engine::GameObject& child) {
    WorldPose pose;
    engine::Vec3 scaled{child.localPosition.x * parent.localScale.x,
                        child.localPosition.y * parent.localScale.y,
                        child.localPosition.z * parent.localScale.z};
    pose.position = parentPose.position + parentPose.rotation.rotate(scaled);
    pose.rotation = (parentPose.rotation * child.localRotation).normalized();
    pose.scale = {parentPose.scale.x * child.localScale.x, parentPose.scale.y * child.localScale.y,
                  parentPose.scale.z * child.localScale.z};
    return pose;
}

WorldPose WorldPose::of(const engine::GameObject& object) {
    std::array<const engine::GameObject*, kMaxDepth> chain{};
    size_t depth = 0;
    for (const engine::GameObject* o = &object; o && depth < kMaxDepth; o = o->parent())
        chain[depth++] = o;
    // A full array is still a whole chain if its last entry is a root: 32 objects pass, 33 do not.
    if (depth == kMaxDepth && chain[depth - 1]->parent()) return slowWay(object);

    WorldPose pose = ofRoot(*chain[depth - 1]);
    for (size_t i = depth - 1; i-- > 0;)
        pose = below(pose, *chain[i + 1], *chain[i]);
    return pose;
}

WorldPose WorldPoseMemo::of(const engine::GameObject& object) {
    if (deeperThanWalked(object)) {
        lastDepth_ = 0;
        return slowWay(object);
    }
    // Up from the object to the first ancestor on the last chain, or past the root.
    std::array<const engine::GameObject*, kMaxDepth> fresh;
    size_t freshDepth = 0, kept = 0;  // last_[0, kept) stays: the root down to that ancestor
    // Say the last chain was root, body, head and a box under the body is asked for: the box is
    // fresh and the body is found as the second entry, so kept is 2. The box then goes into
    // last_[2] in the head's place, and the depth is 3 again.
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        size_t at = lastDepth_;
        while (at > 0 && last_[at - 1].object != o)
            --at;
        if (at > 0) {
            kept = at;
            break;
        }
        fresh[freshDepth++] = o;
    }
    // The object itself was on the last chain. lastDepth_ stays as it is, so the entries below it
    // remain of use for the next call.
    if (freshDepth == 0) return last_[kept - 1].pose;
    const engine::GameObject* top = fresh[freshDepth - 1];
    WorldPose pose = kept ? WorldPose::below(last_[kept - 1].pose, *top->parent(), *top)
                          : WorldPose::ofRoot(*top);
    last_[kept] = {top, pose};
    for (size_t i = freshDepth - 1; i-- > 0;) {
        pose = WorldPose::below(pose, *fresh[i + 1], *fresh[i]);
        last_[kept + freshDepth - 1 - i] = {fresh[i], pose};
    }
    lastDepth_ = kept + freshDepth;
    return pose;
}

}  // namespace kit
