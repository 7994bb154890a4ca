#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "render/GreyTexture.h"
#include "render/SurfaceTextures.h"
#include "render/Uniforms.h"
#include "render/ViewVolume.h"

namespace render {

namespace {

constexpr float kGroundSize = 6000;
constexpr float kSunStrength = 0.85f;
// Shade is never black: enemies in the shadow side must still read against the ground.
constexpr float kAmbientLift = 0.22f;
constexpr float kShadowReach = 90;    // metres either side of the shadow map's centre
constexpr float kShadowAhead = 55;    // how far ahead of the eye that centre sits
constexpr float kLargestCaster = 60;  // metres; larger shapes take shadows but cast none
constexpr int kSurfaces = 12;
// A round shape whose radius spans fewer pixels than this is drawn from its coarse cut.
constexpr float kCoarseBelowPixels = 6;

// The length of a column's upper three entries is the scale along that axis, whatever the
// rotation: a column of 0, 3, 4 gives 5.
float axisLength(const Mat4& m, int column) {
    return std::sqrt(m.at(0, column) * m.at(0, column) + m.at(1, column) * m.at(1, column) +
                     m.at(2, column) * m.at(2, column));
}

InstanceData instanceOf(const MeshInstance& mesh) {
    InstanceData d{};
    std::copy(mesh.model.m.begin(), mesh.model.m.end(), d.model);
    const Material& m = mesh.material;
    d.colour[0] = m.colour.r, d.colour[1] = m.colour.g, d.colour[2] = m.colour.b;
    d.colour[3] = m.colour.a;
    d.params[0] = static_cast<float>(m.surface);
    // Glowing 1; a soldier's part below -1, by as much as the lamps light it.
    d.params[1] = m.glow ? 1.0f : m.figure ? -1.0f - std::max(m.lamp, 0.0f) : 0.0f;
    d.params[2] = m.rim;
    d.params[3] = m.checker ? 1.0f : 0.0f;
    // The place's light on a soldier: its way scaled by its brightness, and its colour as
    // three bytes in one float (whole numbers below 2^24 are exact in it).
    const float bright = std::max({m.lampColour.r, m.lampColour.g, m.lampColour.b});
    if (m.figure && bright > 0) {
        auto byte = [bright](float v) {
            return std::lround(std::clamp(v / bright, 0.0f, 1.0f) * 255);
        };
        d.lamp[0] = m.lampTowards.x * bright;
        d.lamp[1] = m.lampTowards.y * bright;
        d.lamp[2] = m.lampTowards.z * bright;
        d.lamp[3] = static_cast<float>(byte(m.lampColour.r) * 65536 + byte(m.lampColour.g) * 256 +
                                       byte(m.lampColour.b));
    }
    return d;
}

GLuint makeGrain() {
    std::vector<std::vector<uint8_t>> layers;
    for (int layer = 0; layer < SurfaceTextures::kLayers; ++layer)
        layers.push_back(SurfaceTextures::tile(static_cast<Surface>(layer + 1)));
    return GreyTexture::makeArray(std::move(layers), SurfaceTextures::kSize);
}

}  // namespace

bool SceneRenderer::init(std::string& error) {
    if (!depth_.build(SceneShaders::depthVertex(), SceneShaders::depthFragment(), error))
        return false;
    if (!sky_.init(error)) return false;
    // The plainest program is built now, so a fault in the shared source shows at once.
    if (!variant({})) {
        error = lastError_;
        return false;
    }
    meshes_.init();
    return true;
}

// Finds the program for these features, or builds and keeps it on first use. A failed build
// returns null with the reason in lastError_ and is not stored, so the next request tries again.
const Shader* SceneRenderer::variant(const ShapeVariant& v) {
    auto it = variants_.find(v.key());
    if (it != variants_.end()) return it->second.get();
    auto shader = std::make_unique<Shader>();
    std::string vertex = SceneShaders::shapeVertex(v), fragment = SceneShaders::shapeFragment(v);
    if (!shader->build(vertex.c_str(), fragment.c_str(), lastError_)) return nullptr;
    // glUniform writes to the current program. The texture units and tile scales do not change, so
    // they are set once here and not every frame.
    shader->use();
    glUniform1i(shader->uniform("grain"), 0);
    glUniform1i(shader->uniform("shadowMap"), 1);
    float scales[kSurfaces];
    for (int s = 0; s < kSurfaces; ++s)
        scales[s] = 1.0f / SurfaceTextures::tileMetres(static_cast<Surface>(s));
    glUniform1fv(shader->uniform("tileScale"), kSurfaces, scales);
    return variants_.emplace(v.key(), std::move(shader)).first->second.get();
}

void SceneRenderer::gather(const SceneFrame& frame, const Mat4* sunView, float focalPixels) {
    // Solid shapes nearest first within each shape, so that the ones behind them are not
    // shaded for nothing (software OpenGL pays for every pixel it shades); what can be seen
    // through farthest first, over everything solid. A shape wholly outside the view (or,
    // for its shadow, the sun's) is left out: OpenGL would clip all of it away, after
    // paying for every corner of it. A round shape a few pixels across is drawn from its
    // coarse cut, and every shadow is (a box's with its corners shared): no pixel tells
    // them apart.
    struct Placed {
        float distance;
        const MeshInstance* mesh;
        Meshes::Detail detail;
    };
    std::vector<Placed> solid, clear, casting, standIns;
    expanded_.clear();
    for (const auto& group : frame.instanced)
        for (const auto& model : group.models)
            expanded_.push_back({group.shape, model, group.material});
    auto all = [&](auto&& visit) {
        for (const auto& mesh : frame.meshes)
            visit(mesh);
        for (const auto& mesh : expanded_)
            visit(mesh);
    };
    const ViewVolume view(frame.camera.projection() * frame.camera.viewMatrix());
    const ViewVolume sun(sunView ? *sunView : Mat4{});
    all([&](const MeshInstance& mesh) {
        engine::Vec3 at{mesh.model.at(0, 3), mesh.model.at(1, 3), mesh.model.at(2, 3)};
        float d = (at - frame.camera.eye).length();
        float reach = ViewVolume::placedRadius(mesh.model, meshes_.radius(mesh.shape));
        const bool round = mesh.shape != Shape::Box;
        const bool casts = mesh.shadow != ShadowRole::None && mesh.material.colour.a >= 1;
        if (casts && sunView && sun.touches(at, reach))
            (mesh.shadow == ShadowRole::StandIn ? standIns : casting)
                .push_back({d, &mesh, Meshes::Detail::Coarse});
        if (mesh.shadow == ShadowRole::StandIn || !view.touches(at, reach)) return;
        const bool small = round && reach * focalPixels < kCoarseBelowPixels * std::max(d, 1e-3f);
        Placed placed{d, &mesh, small ? Meshes::Detail::Coarse : Meshes::Detail::Fine};
        if (mesh.material.colour.a >= 1)
            solid.push_back(placed);
        else if (mesh.material.colour.a > 0)
            clear.push_back(placed);
    });
    auto byShapeThenNearest = [](const Placed& a, const Placed& b) {
        if (a.mesh->shape != b.mesh->shape) return a.mesh->shape < b.mesh->shape;
        if (a.detail != b.detail) return a.detail < b.detail;
        return a.distance < b.distance;
    };
    std::sort(solid.begin(), solid.end(), byShapeThenNearest);
    std::sort(casting.begin(), casting.end(), byShapeThenNearest);
    std::sort(clear.begin(), clear.end(),
              [](const Placed& a, const Placed& b) { return a.distance > b.distance; });

    instances_.clear();
    // Runs of the same shape cut the same way, each one batch.
    auto batch = [&](const std::vector<Placed>& placed, std::vector<Batch>& batches) {
        batches.clear();
        for (size_t i = 0; i < placed.size();) {
            const Shape shape = placed[i].mesh->shape;
            const Meshes::Detail detail = placed[i].detail;
            const size_t first = instances_.size();
            for (;
                 i < placed.size() && placed[i].mesh->shape == shape && placed[i].detail == detail;
                 ++i)
                instances_.push_back(instanceOf(*placed[i].mesh));
            batches.push_back({shape, detail, first, instances_.size() - first});
        }
    };
    batch(solid, solid_);
    // The ground, a square under the eye too wide for its edge to be seen through the haze.
    MeshInstance ground{Shape::Box,
                        Mat4::trs({frame.camera.eye.x, frame.groundY, frame.camera.eye.z}, {},
                                  {kGroundSize, 1, kGroundSize}),
                        frame.look.ground};
    ground.material.checker = true;
    ground.material.surface = frame.look.groundSurface;
    groundInstance_ = instances_.size();
    instances_.push_back(instanceOf(ground));
    batch(clear, seeThrough_);
    // What casts shadows, copied once more: not the ground, the hills or what lights itself,
    // whose shadows would cost the whole map for nothing seen. What stands still goes in the
    // kept map, copied only when that map is drawn again; the rest is drawn every frame.
    casting.erase(
        std::remove_if(
            casting.begin(), casting.end(),
            [](const Placed& p) {
                const Mat4& m = p.mesh->model;
                float size = std::max({axisLength(m, 0), axisLength(m, 1), axisLength(m, 2)});
                return size >= kLargestCaster || p.mesh->material.glow;
            }),
        casting.end());
    std::vector<Placed> kept, moving;
    redrawKept_ = false;
    if (sunView) {
        casterList_.clear();
        for (const Placed& p : casting)
            casterList_.push_back({p.mesh->shape, p.mesh->model});
        const ShadowCasterCache::Plan plan =
            casterCache_.plan(casterList_, *sunView, shadows_.size());
        redrawKept_ = plan.redrawKept;
        for (size_t i = 0; i < casting.size(); ++i)
            (plan.kept[i] ? kept : moving).push_back(casting[i]);
        // Stand-ins are for what moves: never kept.
        moving.insert(moving.end(), standIns.begin(), standIns.end());
        std::sort(moving.begin(), moving.end(), byShapeThenNearest);
    } else {
        casterCache_.forget();
    }
    batch(moving, casters_);
    keptCasters_.clear();
    if (redrawKept_) batch(kept, keptCasters_);
    meshes_.upload(instances_.data(), instances_.size());
}

void SceneRenderer::drawShadows(const Mat4& viewProj) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("viewProj"), 1, GL_FALSE, viewProj.m.data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    auto drawAll = [&](const std::vector<Batch>& batches) {
        for (const Batch& b : batches)
            meshes_.drawInstances(b.kind, b.detail, b.first, b.count);
    };
    if (redrawKept_) {
        shadows_.bindKeptTarget();
        glClear(GL_DEPTH_BUFFER_BIT);
        drawAll(keptCasters_);
    }
    // The nearest depth of every caster is the same whichever is drawn first.
    if (!casters_.empty()) {
        shadows_.copyKeptIntoFrame();
        drawAll(casters_);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void SceneRenderer::setFrameUniforms(const Shader& shader, const SceneFrame& frame,
                                     const ShapeVariant& v) {
    shader.use();
    Mat4 viewProj = frame.camera.projection() * frame.camera.viewMatrix();
    glUniformMatrix4fv(shader.uniform("viewProj"), 1, GL_FALSE, viewProj.m.data());
    Uniforms::set(shader.uniform("eye"), frame.camera.eye);
    const EnvironmentLook& look = frame.look;
    Uniforms::set(shader.uniform("sunDirection"), look.sunDirection.normalized());
    float sun = kSunStrength * look.sunStrength;
    glUniform3f(shader.uniform("sunColour"), look.sun.r * sun, look.sun.g * sun, look.sun.b * sun);
    // Light from the sky above is the sky's colour half-way to white; from below, the
    // ground's own.
    Rgba skyLight = look.zenith.shaded(0.55f);
    float up = look.ambient + kAmbientLift, down = (look.ambient + kAmbientLift) * 0.6f;
    glUniform3f(shader.uniform("skyLight"), skyLight.r * up, skyLight.g * up, skyLight.b * up);
    Rgba groundLight = look.ground.shaded(0.3f);
    glUniform3f(shader.uniform("groundLight"), groundLight.r * down, groundLight.g * down,
                groundLight.b * down);
    Uniforms::setColour(shader.uniform("hazeColour"), look.horizon);
    glUniform1f(shader.uniform("haze"), look.haze);
    glUniform1f(shader.uniform("windowsLit"), look.windowsLit);
    if (v.shadows)
        glUniformMatrix4fv(shader.uniform("shadowMatrix"), 1, GL_FALSE, shadows_.lookup().m.data());

    int count = std::min(static_cast<int>(frame.lights.size()), SceneShaders::kMaxLights);
    float positions[SceneShaders::kMaxLights * 4] = {};
    float colours[SceneShaders::kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const PointLight& light = frame.lights[static_cast<size_t>(i)];
        float* p = positions + i * 4;
        float* c = colours + i * 4;
        p[0] = light.position.x, p[1] = light.position.y, p[2] = light.position.z;
        p[3] = std::max(light.range, 0.01f);
        c[0] = light.colour.r, c[1] = light.colour.g, c[2] = light.colour.b, c[3] = light.colour.a;
    }
    if (count > 0) {
        glUniform4fv(shader.uniform("lightPos"), SceneShaders::kMaxLights, positions);
        glUniform4fv(shader.uniform("lightColour"), SceneShaders::kMaxLights, colours);
        glUniform1i(shader.uniform("lightCount"), count);
        glUniform1i(shader.uniform("vertexLightStart"), v.pixelLights);
    }
}

void SceneRenderer::drawBatches(const std::vector<Batch>& batches, DrawStats& stats) {
    for (const Batch& b : batches) {
        meshes_.drawInstances(b.kind, b.detail, b.first, b.count);
        stats.drawCalls += 1;
        stats.triangles += meshes_.triangles(b.kind, b.detail) * b.count;
    }
}

DrawStats SceneRenderer::draw(const SceneFrame& frame, const SceneQuality& quality) {
    DrawStats stats;
    // The grain is made for the first view drawn, not before: the game's first screens draw
    // none.
    if (!grain_) grain_ = makeGrain();

    const ShapeVariant want = ShapeVariant::forFrame(
        static_cast<int>(std::min<size_t>(frame.lights.size(), SceneShaders::kMaxLights)),
        quality.pixelLights, quality.shadowSize > 0 && frame.look.sunStrength > 0,
        frame.lightShading);
    Mat4 sunView;
    if (want.shadows) {
        shadows_.resize(quality.shadowSize);
        engine::Vec3 ahead = frame.camera.rotation.rotate({0, 0, 1});
        ahead.y = 0;
        ahead = ahead.length() > 1e-3f ? ahead.normalized() : engine::Vec3{0, 0, 1};
        sunView = shadows_.aim(frame.camera.eye + ahead * kShadowAhead,
                               frame.look.sunDirection.normalized(), kShadowReach);
    }
    // Pixels across one metre at a distance of one metre, in the view being drawn.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float focalPixels =
        static_cast<float>(viewport[3]) / 2 /
        std::tan(frame.camera.fieldOfView * static_cast<float>(engine::kPi) / 360.0f);
    gather(frame, want.shadows ? &sunView : nullptr, focalPixels);
    if (want.shadows) {
        drawShadows(sunView);
        stats.drawCalls += casters_.size() + keptCasters_.size();
    }
    if (quality.backdrop) sky_.prepare(frame, viewport[2], viewport[3]);
    const Shader* shader = variant(want);
    if (!shader) shader = variant({});
    setFrameUniforms(*shader, frame, want);
    glActiveTexture(GL_TEXTURE1);
    // With nothing moving in the sun's view, the kept map is the frame's.
    const GLuint shadowTexture = casters_.empty() ? shadows_.keptTexture() : shadows_.texture();
    glBindTexture(GL_TEXTURE_2D, want.shadows ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, grain_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors the world's forward axis into OpenGL's
    glDisable(GL_BLEND);
    drawBatches(solid_, stats);
    if (quality.backdrop) {
        meshes_.drawGround(groundInstance_);
        stats.drawCalls += 1;
        stats.triangles += 2;
        sky_.draw(frame);
        stats.drawCalls += 2;
        stats.triangles += 2;
    }

    // What can be seen through comes last, over everything solid, and hides nothing.
    shader->use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawBatches(seeThrough_, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);

    bool used[Meshes::kKinds] = {};
    for (const auto& mesh : frame.meshes) {
        if (mesh.shadow == ShadowRole::StandIn) continue;
        used[static_cast<size_t>(mesh.shape)] = true;
        if (!mesh.material.glow && mesh.material.surface != Surface::Glow) ++stats.litObjects;
    }
    for (const auto& mesh : expanded_) {
        used[static_cast<size_t>(mesh.shape)] = true;
        if (!mesh.material.glow && mesh.material.surface != Surface::Glow) ++stats.litObjects;
    }
    for (bool u : used)
        stats.distinctMeshes += u ? 1 : 0;
    stats.distinctMeshes += 1;  // the ground's square
    stats.lights = frame.lights.size();
    return stats;
}

}  // namespace render
