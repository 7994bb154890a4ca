/*
 * Builds a world pose by collecting the parent chain from the object up to its root, then folding
 * the local poses back down.
 */
#include "kit/WorldPose.h"

#include <array>

namespace kit {

WorldPose WorldPose::of(const engine::GameObject& object) {
    constexpr size_t kMaxDepth = 32;
    std::array<const engine::GameObject*, kMaxDepth> chain{};
    size_t depth = 0;
    for (const engine::GameObject* o = &object; o && depth < kMaxDepth; o = o->parent())
        chain[depth++] = o;
    if (depth == kMaxDepth && chain[depth - 1]->parent())
        return {object.position(), object.rotation(), object.localScale};  // very deep: slow way

    WorldPose pose;
    const engine::GameObject* root = chain[depth - 1];
    pose.position = root->localPosition;
    pose.rotation = root->localRotation;
    pose.scale = root->localScale;
    // The test comes before the decrement: with depth 3 the body sees i = 1, then 0, and a lone
    // root skips it.
    for (size_t i = depth - 1; i-- > 0;) {
        const engine::GameObject* parent = chain[i + 1];
        const engine::GameObject* o = chain[i];
        engine::Vec3 scaled{o->localPosition.x * parent->localScale.x,
                            o->localPosition.y * parent->localScale.y,
                            o->localPosition.z * parent->localScale.z};
        // Position goes first, because the offset lies in the parent's frame and the next line
        // turns pose.rotation into the child's.
        pose.position = pose.position + pose.rotation.rotate(scaled);
        pose.rotation = (pose.rotation * o->localRotation).normalized();
        pose.scale = {pose.scale.x * o->localScale.x, pose.scale.y * o->localScale.y,
                      pose.scale.z * o->localScale.z};
    }
    return pose;
}

}  // namespace kit
