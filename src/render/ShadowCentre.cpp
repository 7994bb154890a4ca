/*
 * Holds the shadow map's centre still until a wanted coordinate drifts too far or the texel size
 * changes, then snaps all three to the texel grid.
 */
#include "render/ShadowCentre.h"

#include <cmath>

namespace render {

ShadowCentre::Place ShadowCentre::follow(const Place& wanted, float texel) {
    const float drift = kDriftTexels * texel;
    const bool near = known_ && texel == texel_ && std::fabs(wanted.across - placed_.across) <= drift &&
                      std::fabs(wanted.up - placed_.up) <= drift &&
                      std::fabs(wanted.depth - placed_.depth) <= drift;
    if (near) return placed_;
    // With texels of 0.1 m, 5.07 snaps to 5.0 and stays there until the wish is more than 1.6 m
    // away.
    placed_ = {std::floor(wanted.across / texel) * texel, std::floor(wanted.up / texel) * texel,
               std::floor(wanted.depth / texel) * texel};
    texel_ = texel;
    known_ = true;
    return placed_;
}

}  // namespace render
