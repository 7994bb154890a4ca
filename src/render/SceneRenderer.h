#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/FrameData.h"
#include "render/Meshes.h"
#include "render/SceneShaders.h"
#include "render/Shader.h"
#include "render/ShadowCasterCache.h"
#include "render/ShadowMap.h"
#include "render/SkyPass.h"

namespace render {

// What the last frame cost the GPU, for the window's figures.
struct DrawStats {
    size_t triangles = 0;
    size_t drawCalls = 0;
    size_t distinctMeshes = 0;  // unit shapes used, however many copies of each
    size_t litObjects = 0;      // copies the sun and the lights shade (not self-lit ones)
    size_t lights = 0;          // point lights of the frame
};

// How much of the 3D view the machine can afford.
struct SceneQuality {
    int pixelLights = 4;   // of the frame's point lights, the first so many per pixel
    int shadowSize = 0;    // texels across the sun's shadow map; 0 for no shadows
    bool backdrop = true;  // the sky and the ground; without, only the shapes (a model on show)
};

// Draws the 3D view: the sky with its sun and clouds, the ground and every shape with its
// surface's grain, under one sun that casts shadows, a fill from the sky, the frame's point
// lights and the haze that takes the distance towards the sky's colour. Copies of one shape
// go in one draw; the program is the variant cut for the frame's lights.
class SceneRenderer {
public:
    bool init(std::string& error);
    // Into the framebuffer bound now, over the viewport set now.
    DrawStats draw(const SceneFrame& frame, const SceneQuality& quality);

private:
    struct Batch {
        Shape kind;
        Meshes::Detail detail;
        size_t first, count;
    };
    const Shader* variant(const ShapeVariant& v);
    // What is drawn this frame, of the frame's shapes: the ones that reach into the view,
    // and of those that cast shadows the ones that reach into the sun's (when `sunView`);
    // `focalPixels` are the view's pixels across a metre one metre away.
    void gather(const SceneFrame& frame, const Mat4* sunView, float focalPixels);
    // Into the frame's shadow map: the kept casters' depths (drawn again first when they
    // changed), then the casters that move.
    void drawShadows(const Mat4& viewProj);
    void setFrameUniforms(const Shader& shader, const SceneFrame& frame, const ShapeVariant& v);
    void drawBatches(const std::vector<Batch>& batches, DrawStats& stats);

    std::map<int, std::unique_ptr<Shader>> variants_;
    std::string lastError_;
    Shader depth_;
    SkyPass sky_;
    Meshes meshes_;
    ShadowMap shadows_;
    GLuint grain_ = 0;
    std::vector<InstanceData> instances_;
    std::vector<MeshInstance> expanded_;  // the frame's instanced groups, one by one
    std::vector<Batch> solid_, seeThrough_, casters_, keptCasters_;
    ShadowCasterCache casterCache_;
    std::vector<ShadowCasterCache::Caster> casterList_;
    bool redrawKept_ = false;
    size_t groundInstance_ = 0;
};

}  // namespace render
