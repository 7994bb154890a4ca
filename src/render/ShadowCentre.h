#pragma once

namespace render {

// Where the sun's shadow map is centred: across the sun's view (`across`, `up`) and along
// its rays (`depth`), in metres. It stands on whole texels, so the shadows' edges do not
// crawl, and it moves only once the place asked for has drifted some texels from it: the
// map of what stands still is drawn again whenever the centre moves, and a view that turns
// a little every frame would have it drawn every frame.
class ShadowCentre {
public:
    struct Place {
        float across = 0, up = 0, depth = 0;
    };

    // How far the place asked for may drift before the centre follows it.
    static constexpr float kDriftTexels = 16;

    // The centre for a map whose texels are `texel` metres, asked to be at `wanted`.
    Place follow(const Place& wanted, float texel);

private:
    Place placed_;
    float texel_ = 0;
    bool known_ = false;
};

}  // namespace render
