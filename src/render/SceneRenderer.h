#pragma once

#include <string>

#include "render/FrameData.h"
#include "render/Meshes.h"
#include "render/Shader.h"

namespace render {

// Draws the 3D view: the sky, the ground and every shape, flat-shaded under the level's
// sun and haze, with the frame's point lights (the first `pixelLights` of them per pixel,
// the rest per vertex).
class SceneRenderer {
public:
    bool init(std::string& error);
    void draw(const SceneFrame& frame, int pixelLights);

private:
    void drawSky(const SceneFrame& frame);
    void setLights(const SceneFrame& frame, int pixelLights);

    Shader shapes_;
    Shader sky_;
    Meshes meshes_;
    GLuint emptyVao_ = 0;
};

}  // namespace render
