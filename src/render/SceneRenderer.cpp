#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

namespace {

constexpr int kMaxLights = 8;
constexpr float kGroundSize = 6000;
constexpr float kSunStrength = 0.75f;
// Shade is never black: enemies in the shadow side must still read against the ground.
constexpr float kAmbientLift = 0.3f;

const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 viewProj;
uniform mat4 model;
uniform int vertexLightStart;
uniform int lightCount;
uniform vec4 lightPos[8];     // xyz and range
uniform vec4 lightColour[8];  // rgb and strength
out vec3 worldPos;
out vec3 vertexLight;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPos = world.xyz;
    vec3 sum = vec3(0.0);
    for (int i = vertexLightStart; i < lightCount; ++i) {
        float fall = clamp(1.0 - distance(world.xyz, lightPos[i].xyz) / lightPos[i].w, 0.0, 1.0);
        sum += lightColour[i].rgb * lightColour[i].a * fall * fall;
    }
    vertexLight = sum;
    gl_Position = viewProj * world;
}
)";

const char* kShapeFragment = R"(#version 330 core
in vec3 worldPos;
in vec3 vertexLight;
uniform vec4 colour;
uniform vec3 eye;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 skyLight;
uniform vec3 groundLight;
uniform vec3 hazeColour;
uniform float haze;
uniform int pixelLights;
uniform int lightCount;
uniform vec4 lightPos[8];
uniform vec4 lightColour[8];
uniform int checker;
uniform int glow;
out vec4 outColour;
void main() {
    if (glow == 1) {
        outColour = colour;
        return;
    }
    // The face's own normal, turned towards the eye: every shape is flat-shaded.
    vec3 n = normalize(cross(dFdx(worldPos), dFdy(worldPos)));
    vec3 toEye = eye - worldPos;
    if (dot(n, toEye) < 0.0)
        n = -n;
    vec3 light = mix(groundLight, skyLight, n.y * 0.5 + 0.5);
    light += sunColour * max(dot(n, -sunDirection), 0.0);
    light += vertexLight;
    for (int i = 0; i < pixelLights && i < lightCount; ++i) {
        vec3 toLight = lightPos[i].xyz - worldPos;
        float d = length(toLight);
        float fall = clamp(1.0 - d / lightPos[i].w, 0.0, 1.0);
        light += lightColour[i].rgb * lightColour[i].a * fall * fall * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
    vec3 base = colour.rgb;
    if (checker == 1) {
        vec2 cell = floor(worldPos.xz / 4.0);
        base *= 0.93 + 0.07 * mod(cell.x + cell.y, 2.0);
    }
    float fog = 1.0 - exp(-haze * length(toEye));
    outColour = vec4(mix(base * light, hazeColour, clamp(fog, 0.0, 1.0)), colour.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
uniform vec3 forward;
uniform vec3 right;  // scaled by the half-width of the view at distance 1
uniform vec3 up;     // scaled by the half-height
out vec3 direction;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    direction = forward + corner.x * right + corner.y * up;
    gl_Position = vec4(corner, 1.0, 1.0);  // at the far plane, behind everything
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 direction;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 sunColour;
uniform vec3 sunDirection;
out vec4 outColour;
void main() {
    vec3 d = normalize(direction);
    vec3 sky = mix(horizon, zenith, sqrt(clamp(d.y, 0.0, 1.0)));
    float toSun = max(dot(d, -sunDirection), 0.0);
    sky += sunColour * (pow(toSun, 600.0) * 1.5 + pow(toSun, 12.0) * 0.12);
    outColour = vec4(sky, 1.0);
}
)";

void setColour3(GLint location, const Rgba& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

void setVec3(GLint location, const engine::Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

bool SceneRenderer::init(std::string& error) {
    if (!shapes_.build(kShapeVertex, kShapeFragment, error)) return false;
    if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
    meshes_.init();
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void SceneRenderer::drawSky(const SceneFrame& frame) {
    sky_.use();
    float halfHeight =
        std::tan(frame.camera.fieldOfView * static_cast<float>(engine::kPi) / 360.0f);
    float halfWidth = halfHeight * frame.camera.aspect;
    setVec3(sky_.uniform("forward"), frame.camera.rotation.rotate({0, 0, 1}));
    setVec3(sky_.uniform("right"), frame.camera.rotation.rotate({1, 0, 0}) * halfWidth);
    setVec3(sky_.uniform("up"), frame.camera.rotation.rotate({0, 1, 0}) * halfHeight);
    setColour3(sky_.uniform("zenith"), frame.look.zenith);
    setColour3(sky_.uniform("horizon"), frame.look.horizon);
    setColour3(sky_.uniform("sunColour"), frame.look.sun);
    setVec3(sky_.uniform("sunDirection"), frame.look.sunDirection.normalized());
    // Drawn after the solid shapes, it fills only what none of them covers.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::setLights(const SceneFrame& frame, int pixelLights) {
    int count = std::min(static_cast<int>(frame.lights.size()), kMaxLights);
    float positions[kMaxLights * 4] = {};
    float colours[kMaxLights * 4] = {};
    for (int i = 0; i < count; ++i) {
        const PointLight& light = frame.lights[static_cast<size_t>(i)];
        float* p = positions + i * 4;
        float* c = colours + i * 4;
        p[0] = light.position.x, p[1] = light.position.y, p[2] = light.position.z;
        p[3] = std::max(light.range, 0.01f);
        c[0] = light.colour.r, c[1] = light.colour.g, c[2] = light.colour.b, c[3] = light.colour.a;
    }
    int perPixel = std::clamp(pixelLights, 0, count);
    glUniform1i(shapes_.uniform("lightCount"), count);
    glUniform1i(shapes_.uniform("pixelLights"), perPixel);
    glUniform1i(shapes_.uniform("vertexLightStart"), perPixel);
    glUniform4fv(shapes_.uniform("lightPos"), kMaxLights, positions);
    glUniform4fv(shapes_.uniform("lightColour"), kMaxLights, colours);
}

void SceneRenderer::draw(const SceneFrame& frame, int pixelLights) {
    shapes_.use();
    Mat4 viewProj = frame.camera.projection() * frame.camera.viewMatrix();
    glUniformMatrix4fv(shapes_.uniform("viewProj"), 1, GL_FALSE, viewProj.m.data());
    setVec3(shapes_.uniform("eye"), frame.camera.eye);
    const EnvironmentLook& look = frame.look;
    setVec3(shapes_.uniform("sunDirection"), look.sunDirection.normalized());
    glUniform3f(shapes_.uniform("sunColour"), look.sun.r * kSunStrength, look.sun.g * kSunStrength,
                look.sun.b * kSunStrength);
    // Light from the sky above is the sky's colour half-way to white; from below, the
    // ground's own.
    Rgba skyLight = look.zenith.shaded(0.6f);
    float up = look.ambient + kAmbientLift, down = (look.ambient + kAmbientLift) * 0.7f;
    glUniform3f(shapes_.uniform("skyLight"), skyLight.r * up, skyLight.g * up, skyLight.b * up);
    Rgba groundLight = look.ground.shaded(0.4f);
    glUniform3f(shapes_.uniform("groundLight"), groundLight.r * down, groundLight.g * down,
                groundLight.b * down);
    setColour3(shapes_.uniform("hazeColour"), look.horizon);
    glUniform1f(shapes_.uniform("haze"), look.haze);
    setLights(frame, pixelLights);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors the world's forward axis into OpenGL's
    glDisable(GL_BLEND);

    const GLint model = shapes_.uniform("model");
    const GLint colour = shapes_.uniform("colour");
    const GLint checker = shapes_.uniform("checker");

    const GLint glow = shapes_.uniform("glow");
    glUniform1i(glow, 0);
    auto drawShape = [&](Shape shape, const Mat4& at, const Material& material) {
        glUniformMatrix4fv(model, 1, GL_FALSE, at.m.data());
        const Rgba& c = material.colour;
        glUniform4f(colour, c.r, c.g, c.b, c.a);
        glUniform1i(checker, material.checker ? 1 : 0);
        glUniform1i(glow, material.glow ? 1 : 0);
        meshes_.draw(shape);
    };
    auto drawMesh = [&](const MeshInstance& mesh) {
        drawShape(mesh.shape, mesh.model, mesh.material);
    };
    auto drawInstanced = [&](bool seeThrough) {
        for (const auto& group : frame.instanced) {
            float a = group.material.colour.a;
            if (seeThrough ? (a <= 0 || a >= 1) : a < 1) continue;
            for (const auto& at : group.models)
                drawShape(group.shape, at, group.material);
        }
    };
    // Solid shapes nearest first, so that the ones behind them are not shaded for nothing
    // (software OpenGL pays for every pixel it shades).
    std::vector<const MeshInstance*> solid;
    for (const auto& mesh : frame.meshes)
        if (mesh.material.colour.a >= 1) solid.push_back(&mesh);
    auto distance = [&](const MeshInstance* m) {
        engine::Vec3 at{m->model.at(0, 3), m->model.at(1, 3), m->model.at(2, 3)};
        return (at - frame.camera.eye).length();
    };
    std::sort(solid.begin(), solid.end(), [&](const MeshInstance* a, const MeshInstance* b) {
        return distance(a) < distance(b);
    });
    for (const MeshInstance* mesh : solid)
        drawMesh(*mesh);
    drawInstanced(false);

    // The ground, a square under the eye too wide for its edge to be seen through the haze.
    glUniform1i(checker, 1);
    glUniform1i(glow, 0);
    Mat4 ground = Mat4::trs({frame.camera.eye.x, frame.groundY, frame.camera.eye.z}, {},
                            {kGroundSize, 1, kGroundSize});
    glUniformMatrix4fv(model, 1, GL_FALSE, ground.m.data());
    glUniform4f(colour, look.ground.r, look.ground.g, look.ground.b, 1);
    meshes_.drawGround();

    drawSky(frame);

    // What can be seen through comes last, over everything solid, and hides nothing.
    shapes_.use();
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& mesh : frame.meshes)
        if (mesh.material.colour.a > 0 && mesh.material.colour.a < 1) drawMesh(mesh);
    drawInstanced(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace render
