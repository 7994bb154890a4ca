#pragma once

#include <optional>

#include "engine/Math.h"
#include "render/FrameData.h"

namespace render {

// Where the sun's disc falls in a view: the sky's sum round it is worked out per pixel only
// there, the rest of the sky coming from a small picture of it.
class SunDisc {
public:
    struct Pixels {
        int x = 0, y = 0, width = 0, height = 0;  // OpenGL's: from the bottom left
    };

    // The pixels of `viewport` that the disc of a sun shining along `sunDirection` may
    // light, `sunSize` its sharpness (as the sky's programs take it); none when it is out
    // of sight.
    static std::optional<Pixels> bounds(const CameraView& camera, const engine::Vec3& sunDirection,
                                        float sunSize, const Pixels& viewport);
    // The angle from the disc's middle to its outer edge, in radians.
    static float edgeAngle(float sunSize);

    // A sun farther off the middle of the view than this (the cosine of its angle from the
    // middle) is stretched too far to bound; a view that wide shows no disc anyway.
    static constexpr float kMinAhead = 0.2f;
    static constexpr float kMarginPixels = 2;
};

}  // namespace render
