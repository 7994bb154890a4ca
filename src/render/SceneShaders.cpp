/*
 * Supplies the GLSL source text for shapes, shadow depths and the sky. The shape program is put
 * together at run time: a block of defines made from the ShapeVariant goes in front of a shared
 * body, whose #if blocks then keep or drop inputs, outputs and lighting steps. Values passed
 * between the two shape stages are declared under matching conditions on both sides, so both must
 * be built from equal variants or they will not link. The depth and sky programs are fixed
 * strings. The sky's first pass leaves colour in rgb and cloud cover in alpha, which the sun's
 * disc pass reads afterwards.
 */
#include "render/SceneShaders.h"

namespace render {

namespace {

// Everything here is also OpenGL ES 3.0: the version line is the only difference.
const char* const kHeader = "#version 330 core\n";

// Turns a variant into the lines the shape bodies test. Flags are written as 1 or 0 rather than
// left out when false, because the bodies check their value with #if. Two pixel lights with vertex
// lights on and the rest off give PIXEL_LIGHTS 2, VERTEX_LIGHTS 1, SHADOWS 0, PER_VERTEX 0 and
// MAX_LIGHTS 8.
std::string defines(const ShapeVariant& v) {
    // The version line must come before the other directives. The fragment loop runs PIXEL_LIGHTS
    // times without looking at a light count, so the number must stay within 0 to kMaxLights, and
    // that many leading entries of lightPos need a range above zero, since distance is divided by
    // it. The vertex loop starts at vertexLightStart: set it to the pixel light count, or lights
    // are added twice or missed.
    return std::string(kHeader) + "#define PIXEL_LIGHTS " + std::to_string(v.pixelLights) +
           "\n#define VERTEX_LIGHTS " + (v.vertexLights ? "1" : "0") + "\n#define SHADOWS " +
           (v.shadows ? "1" : "0") + "\n#define PER_VERTEX " + (v.perVertex ? "1" : "0") +
           "\n#define MAX_LIGHTS " + std::to_string(SceneShaders::kMaxLights) + "\n";
}

// What only ever changes from one shape to the next (its colour, its surface) goes flat:
// software OpenGL then sets it once per triangle instead of stepping it over every pixel.
// Per vertex (the light tier), the fill from the sky and the ground, how squarely a face
// meets the sun and the rim are worked out at the corners: over a flat face the first two
// are the same at every pixel, and the light tier's pixels are too large for the rest to
// show. The haze stays per pixel: the ground and a level's floor are faces as wide as it.
const char* const kShapeVertexBody = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normalIn;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 colourIn;
layout(location = 7) in vec4 paramsIn;
layout(location = 8) in vec4 lampIn;  // a soldier's place light: its way times its strength, colour
uniform mat4 viewProj;
#if SHADOWS
uniform mat4 shadowMatrix;
out vec3 shadowCoord;
#endif
#if VERTEX_LIGHTS
uniform int vertexLightStart;
uniform int lightCount;
uniform vec4 lightPos[MAX_LIGHTS];     // xyz and range
uniform vec4 lightColour[MAX_LIGHTS];  // rgb and strength
#endif
#if PER_VERTEX
uniform vec3 eye;
uniform vec3 sunDirection;
uniform vec3 skyLight;
uniform vec3 groundLight;
uniform vec3 sunColour;
out vec3 fill;  // the sky's and the ground's light and the lights summed per vertex
out vec3 toEye;
#else
flat out vec3 lampLight;  // the place's light on a soldier and the way to it
flat out vec3 lampTowards;
#if VERTEX_LIGHTS
out vec3 vertexLight;
#endif
#endif
#if !PER_VERTEX || PIXEL_LIGHTS > 0
out vec3 worldPos;
out vec3 normal;
#endif
#if PER_VERTEX
out vec3 uvSun;  // the face's metres and how squarely it meets the sun
#else
out vec2 uv;
#endif
uniform float tileScale[12];  // 1 / metres a tile spans, by surface
flat out vec4 tint;
flat out vec4 params;
flat out vec2 grainAt;  // tiles per metre and layer of the surface's grain
// How much of a lamp's light reaches the side of a soldier turned from it, and how bright
// it lights his edges on the side turned to it.
const float lampWrap = 0.3;
const float lampRim = 1.6;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    vec3 scale = max(vec3(length(model0.xyz), length(model1.xyz), length(model2.xyz)), vec3(1e-4));
    // A face's grain runs in metres from the shape's own corner; the ground's in the world's.
    vec3 local = (position + 0.5) * scale;
    vec3 an = abs(normalIn);
    vec2 faceUv = an.x > 0.5 ? local.zy : an.y > 0.5 ? local.xz : local.xy;
    if (paramsIn.w > 0.5) faceUv = world.xz;
    int surface = clamp(int(paramsIn.x + 0.5), 0, 11);
    grainAt = vec2(tileScale[surface], float(surface == 10 ? 0 : surface - 1));
    vec3 n = normalize(mat3(model) * (normalIn / (scale * scale)));
    tint = colourIn;
    params = paramsIn;
#if !PER_VERTEX || PIXEL_LIGHTS > 0
    worldPos = world.xyz;
    normal = n;
#endif
#if SHADOWS
    shadowCoord = (shadowMatrix * vec4(world.xyz + n * 0.06, 1.0)).xyz;
#endif
    vec3 lamp = vec3(0.0);
    vec3 towards = vec3(0.0, 1.0, 0.0);
    float bright = length(lampIn.xyz);
    if (bright > 0.0) {
        int rgb = int(lampIn.w + 0.5);
        lamp = vec3(float((rgb >> 16) & 255), float((rgb >> 8) & 255), float(rgb & 255)) *
               (bright / 255.0);
        towards = lampIn.xyz / bright;
    }
    vec3 lights = vec3(0.0);
#if VERTEX_LIGHTS
    for (int i = vertexLightStart; i < lightCount; ++i) {
        float fall = clamp(1.0 - distance(world.xyz, lightPos[i].xyz) / lightPos[i].w, 0.0, 1.0);
        lights += lightColour[i].rgb * lightColour[i].a * fall * fall;
    }
#endif
#if PER_VERTEX
    // Whether a face has windows, once per face; which of them are lit, by where it stands.
    params.z = paramsIn.x > 9.5 && paramsIn.x < 10.5 && abs(n.y) < 0.5 ? 1.0 : 0.0;
    params.w = dot(floor(model3.xz * 0.05), vec2(7.0, 13.0));
    float towardsSun = dot(n, -sunDirection);
    float towardsLamp = dot(n, towards);
    fill = mix(groundLight, skyLight, n.y * 0.5 + 0.5) + lights +
           lamp * max(towardsLamp * (1.0 - lampWrap) + lampWrap, 0.0);
    toEye = eye - world.xyz;
    if (paramsIn.z > 0.0) {
        // The moon's (or sun's) and the lamps' light along a soldier's edges, added to what
        // his colour is lit by: it comes out added once multiplied by that plain colour,
        // and no pixel pays for one more value to blend.
        float edge = 1.0 - max(dot(n, normalize(toEye)), 0.0);
        vec3 rim = sunColour * (paramsIn.z * edge * edge * edge *
                                (0.35 + 0.65 * max(towardsSun + 0.5, 0.0))) +
                   lamp * (lampRim * edge * edge * max(towardsLamp + 0.4, 0.0));
        fill += rim / max(colourIn.rgb, vec3(0.02));
    }
    uvSun = vec3(faceUv, max(towardsSun, 0.0));
#else
    uv = faceUv;
    lampLight = lamp;
    lampTowards = towards;
#if VERTEX_LIGHTS
    vertexLight = lights;
#endif
#endif
    gl_Position = viewProj * world;
}
)";

// Two parameters carry more than one meaning. params.y above 0.5 means self-lit, and the plain
// tint goes out without light or haze; below -0.5 it marks a soldier, who takes a fifth of the
// haze; beyond -1 the excess is his muzzle flash, so -1.4 adds 0.4 of it. params.z is the windows
// flag per vertex, but the rim's strength otherwise. Grain is doubled, so a texel of 0.5 leaves
// the colour unchanged. lampWrap and lampRim are repeated from the vertex body and must change
// together there, or the tiers light soldiers differently.
const char* const kShapeFragmentBody = R"(
#ifdef GL_ES
precision highp float;
precision mediump sampler2DArray;
precision mediump sampler2DShadow;
#endif
#if !PER_VERTEX || PIXEL_LIGHTS > 0
in vec3 worldPos;
in vec3 normal;
#endif
#if PER_VERTEX
in vec3 uvSun;
#else
in vec2 uv;
flat in vec3 lampLight;
flat in vec3 lampTowards;
#endif
flat in vec4 tint;
flat in vec4 params;
flat in vec2 grainAt;
#if SHADOWS
in vec3 shadowCoord;
uniform sampler2DShadow shadowMap;
#endif
#if PER_VERTEX
in vec3 fill;
in vec3 toEye;
#elif VERTEX_LIGHTS
in vec3 vertexLight;
#endif
#if PIXEL_LIGHTS > 0
uniform vec4 lightPos[MAX_LIGHTS];
uniform vec4 lightColour[MAX_LIGHTS];
#endif
uniform sampler2DArray grain;
uniform float windowsLit;  // share of windows lit from inside, at night
// A soldier's own muzzle flash on him; the share of the haze that reaches him.
const vec3 flashColour = vec3(1.0, 0.8, 0.55);
const float figureHaze = 0.2;
const float lampWrap = 0.3;
const float lampRim = 1.6;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 hazeColour;
uniform float haze;
#if !PER_VERTEX
uniform vec3 eye;
uniform vec3 skyLight;
uniform vec3 groundLight;
#endif
out vec4 outColour;

#if PER_VERTEX
// Whole-number steps only: software OpenGL pays for sin() by the pixel.
float cellHash(vec2 cell) {
    uvec2 c = uvec2(ivec2(cell));
    uint h = c.x * 0x8da6b343u ^ c.y * 0xd8163841u;
    h = (h ^ (h >> 13u)) * 0x85ebca6bu;
    return float((h ^ (h >> 16u)) >> 8u) * (1.0 / 16777216.0);
}
#else
float cellHash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}
#endif

void main() {
    int surface = int(params.x + 0.5);
    vec3 base = tint.rgb;
    if (params.y > 0.5 || surface == 11) {
        outColour = tint;
        return;
    }
#if !PER_VERTEX || PIXEL_LIGHTS > 0
    vec3 n = normalize(normal);
#endif
#if PER_VERTEX
    vec2 uv = uvSun.xy;
#endif
    vec3 glow = vec3(0.0);
    if (surface > 0) base *= texture(grain, vec3(uv * grainAt.x, grainAt.y)).r * 2.0;
#if PER_VERTEX
    if (params.z > 0.5) {
        vec2 building = vec2(params.w, 0.0);
#else
    if (surface == 10 && abs(n.y) < 0.5) {
        vec2 building = floor(worldPos.xz * 0.05);
#endif
        // Windows, a floor high and a bay wide, each with its frame and sill.
        vec2 cell = floor(uv / vec2(3.0, 3.2));
        vec2 f = fract(uv / vec2(3.0, 3.2));
        if (cell.y >= 0.0 && f.x > 0.3 && f.x < 0.7 && f.y > 0.28 && f.y < 0.78) {
            bool pane = f.x > 0.34 && f.x < 0.66 && f.y > 0.32 && f.y < 0.74;
            base = pane ? vec3(0.09, 0.1, 0.12) : base * 0.55;
            if (pane && cellHash(cell + building) < windowsLit)
                glow = vec3(1.0, 0.78, 0.4) * 0.9;
        }
    }
#if PER_VERTEX
    float sun = uvSun.z;
#if SHADOWS
    if (all(greaterThan(shadowCoord, vec3(0.0))) && all(lessThan(shadowCoord, vec3(1.0))))
        sun *= texture(shadowMap, shadowCoord);
#endif
    vec3 light = fill + sunColour * sun;
#else
    float sun = max(dot(n, -sunDirection), 0.0);
#if SHADOWS
    if (sun > 0.0 && all(greaterThan(shadowCoord, vec3(0.0))) &&
        all(lessThan(shadowCoord, vec3(1.0))))
        sun *= texture(shadowMap, shadowCoord);
#endif
    vec3 light = mix(groundLight, skyLight, n.y * 0.5 + 0.5) + sunColour * sun;
    float towardsLamp = dot(n, lampTowards);
    light += lampLight * max(towardsLamp * (1.0 - lampWrap) + lampWrap, 0.0);
#if VERTEX_LIGHTS
    light += vertexLight;
#endif
#endif
#if PIXEL_LIGHTS > 0
    for (int i = 0; i < PIXEL_LIGHTS; ++i) {
        vec3 toLight = lightPos[i].xyz - worldPos;
        float d = length(toLight);
        float fall = clamp(1.0 - d / lightPos[i].w, 0.0, 1.0);
        light += lightColour[i].rgb * lightColour[i].a * fall * fall * max(dot(n, toLight / max(d, 0.001)), 0.0);
    }
#endif
    // A soldier: lit by his own muzzle flash.
    light += flashColour * max(-params.y - 1.0, 0.0);
    vec3 lit = base * light + glow;
#if PER_VERTEX
    float dist = length(toEye);
#else
    vec3 toEye = eye - worldPos;
    float dist = length(toEye);
    // A rim of sunlight (moonlight at night) on what must read against any background (the
    // soldiers), and of the lamps near him on his side turned to them.
    if (params.z > 0.0) {
        float edge = 1.0 - max(dot(n, toEye / dist), 0.0);
        lit += sunColour * params.z * edge * edge * edge * (0.35 + 0.65 * max(dot(n, -sunDirection) + 0.5, 0.0));
        lit += lampLight * (lampRim * edge * edge * max(towardsLamp + 0.4, 0.0));
    }
#endif
    vec3 view = -toEye / dist;
    float toSun = max(dot(view, -sunDirection), 0.0);
    float toSun2 = toSun * toSun, toSun4 = toSun2 * toSun2;
    vec3 air = hazeColour + sunColour * 0.25 * (toSun4 * toSun4);
    float fog = clamp(1.0 - exp(-haze * dist), 0.0, 1.0);
    if (params.y < -0.5) fog *= figureHaze;
    outColour = vec4(mix(lit, air, fog), tint.a);
}
)";

}  // namespace

// The normal is divided by the squared scale before the model matrix multiplies the scale back in,
// which leaves it divided by the scale once, as stretched shapes need. The shadow lookup is moved
// 0.06 along the normal to keep a face from shadowing itself. The lamp's colour is packed into one
// float as 24 bits, which a float holds exactly: 16744448 unpacks to 255, 128, 0. The length of
// lampIn.xyz is its strength, and zero skips the division that would otherwise fail.
std::string SceneShaders::shapeVertex(const ShapeVariant& variant) {
    // Surface numbers are clamped to 0 to 11, the size of tileScale. Surfaces 1 and 10 both read
    // grain layer 0, and surface 2 reads layer 1. Surface 0 comes out as layer -1, which does no
    // harm because the fragment stage skips the grain for it.
    return defines(variant) + kShapeVertexBody;
}

// Light is summed first, multiplied by the base colour, and then mixed towards the haze by
// distance. With haze 0.01, a point 100 metres away is 1 - exp(-1), about 63 percent haze, and a
// soldier there about 13 percent. The haze brightens towards the sun by the eighth power of the
// angle's cosine.
std::string SceneShaders::shapeFragment(const ShapeVariant& variant) {
    // A point light fades with the square of what is left of its range: halfway out it gives a
    // quarter of its strength, and at the range nothing. Points outside the shadow map's 0 to 1
    // box keep the full sun.
    return defines(variant) + kShapeFragmentBody;
}

// Places vertices with the same matrix product as the shape program, so shadows line up with what
// casts them. Locations 0 and 2 to 5 match the shape's layout, which lets the same vertex and
// instance data feed both; changing one means changing the other.
const char* SceneShaders::depthVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
uniform mat4 viewProj;
void main() {
    gl_Position = viewProj * (mat4(model0, model1, model2, model3) * vec4(position, 1.0));
}
)";
}

// The body is empty because the depth is written from gl_Position without the shader's help, and
// there is no colour output.
const char* SceneShaders::depthFragment() {
    return R"(#version 330 core
void main() {}
)";
}

// Makes one triangle from gl_VertexID, with no vertex attributes: draw exactly three vertices. The
// corners (-1,-1), (3,-1) and (-1,3) cover the whole view without a diagonal seam. The direction
// is not of unit length, so the fragment stages that use it normalise it.
const char* SceneShaders::skyVertex() {
    // Depth comes out as exactly 1, so against a buffer cleared to 1 a strict less-than test would
    // reject the sky; less-or-equal passes.
    return R"(#version 330 core
uniform vec3 forward;
uniform vec3 right;  // scaled by the half-width of the view at distance 1
uniform vec3 up;     // scaled by the half-height
out vec3 direction;
out vec2 screen;     // 0 to 1 across the view
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    direction = forward + corner.x * right + corner.y * up;
    screen = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);  // at the far plane, behind everything
}
)";
}

// The two cloud samples are weighted 0.7 and 0.3, so their sum stays within 0 to 1. At cloudCover
// 0 the threshold starts at 1 and no cloud shows; at 0.5 it runs from 0.5 to 0.9, so a sample of
// 0.7 gives half cover.
const char* SceneShaders::skyFragment() {
    // Adding 0.12 to d.y keeps the cloud coordinates finite near the horizon, and the fade up to
    // 0.18 hides the stretching there. Alpha holds cover, not opacity, so blending has to be off
    // and the target needs an alpha channel.
    return R"(#version 330 core
#ifdef GL_ES
precision highp float;
#endif
in vec3 direction;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 sunColour;
uniform vec3 sunDirection;
uniform vec3 cloudColour;
uniform float cloudCover;  // 0 clear to 1 overcast
uniform vec2 drift;
uniform sampler2D clouds;
out vec4 outColour;
void main() {
    vec3 d = normalize(direction);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 sky = mix(horizon, zenith, sqrt(up));
    float toSun = max(dot(d, -sunDirection), 0.0);
    // Whole powers by multiplying: software OpenGL pays dearly for each pow().
    float sun2 = toSun * toSun, sun6 = sun2 * sun2 * sun2, sun12 = sun6 * sun6;
    float sun24 = sun12 * sun12, sun48 = sun24 * sun24, sun96 = sun48 * sun48;
    float sun200 = sun96 * sun96 * sun6 * sun2;
    sky += sunColour * (sun12 * 0.18 + sun200 * 0.35);
    float cover = 0.0;
    if (d.y > 0.0) {
        // A layer of cloud high over the place, seen flatter towards the horizon.
        vec2 at = d.xz / (d.y + 0.12) * 0.35 + drift;
        float c = texture(clouds, at).r * 0.7 + texture(clouds, at * 2.7 + 0.3).r * 0.3;
        cover = smoothstep(1.0 - cloudCover, 1.15 - cloudCover * 0.5, c);
        cover *= smoothstep(0.0, 0.18, d.y);
        vec3 cloud = cloudColour * (0.8 + 0.4 * c) + sunColour * 0.3 * sun6;
        sky = mix(sky, cloud, cover * 0.9);
    }
    // The cloud's cover goes with the colour, for the sun's disc to hide behind.
    outColour = vec4(sky, cover);
}
)";
}

// Writes alpha as 1, because the alpha it samples is cloud cover and would pass for transparency
// if copied.
const char* SceneShaders::skyStretchFragment() {
    return R"(#version 330 core
#ifdef GL_ES
precision highp float;
#endif
in vec2 screen;
uniform sampler2D sky;
out vec4 outColour;
void main() {
    outColour = vec4(texture(sky, screen).rgb, 1.0);
}
)";
}

// Needs additive blending: away from the disc it puts out black, which would otherwise wipe the
// sky. It must run after the sky's small target is filled, since it reads the cover from there.
// sunSize must be above zero; at 1000 the edge runs from a cosine of 0.999 to 0.9994, about 2.6 to
// 2 degrees from the centre.
const char* SceneShaders::sunDiscFragment() {
    return R"(#version 330 core
#ifdef GL_ES
precision highp float;
#endif
in vec3 direction;
in vec2 screen;
uniform sampler2D sky;
uniform vec3 sunColour;
uniform vec3 sunDirection;
uniform float sunSize;  // the disc's sharpness: larger is smaller
out vec4 outColour;
void main() {
    float toSun = max(dot(normalize(direction), -sunDirection), 0.0);
    float disc = smoothstep(1.0 - 1.0 / sunSize, 1.0 - 0.6 / sunSize, toSun);
    // Hidden behind thick cloud; added to the sky under it.
    outColour = vec4(sunColour * disc * 2.0 * (1.0 - texture(sky, screen).a), 1.0);
}
)";
}

}  // namespace render
