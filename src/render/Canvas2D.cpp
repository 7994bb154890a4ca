/*
 * Turns shapes and pictures into coloured, textured triangles and sends them to OpenGL in batches.
 * Corners collect in one vertex list, which is drawn when the texture or sampler filter changes,
 * around a copy, and at the end. Plain shapes go through the same shader as pictures by sampling a
 * white texel. The GL objects must be built first; then each canvas is opened with the target's
 * size, drawn on and closed, because opening sets the shader, blending and texture the batches
 * rely on.
 */
#include "render/Canvas2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace render {

namespace {

// Pixels become clip coordinates with y turned over: on an 800 x 600 target, (0, 0) goes to (-1,
// 1) and (800, 600) to (1, -1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 targetSize;
out vec2 fragUv;
out vec4 fragColour;
void main() {
    vec2 ndc = position / targetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    fragUv = uv;
    fragColour = colour;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColour;
uniform sampler2D image;
out vec4 outColour;
void main() {
    outColour = fragColour * texture(image, fragUv);
}
)";

// A copy takes the picture's pixels and nothing else: software OpenGL has a fast path for
// exactly that (no colour from the corners, no blending) when the pixels are taken as they
// are. Its filtering is done in whole colour steps, a step off here and there, and its
// tinted copies come out wrong: a filtered copy is kept off it by the clamp, which changes
// no colour of a picture.
const char* kCopyFragment = R"(#version 330 core
in vec2 fragUv;
uniform sampler2D image;
out vec4 outColour;
void main() {
    outColour = texture(image, fragUv);
}
)";
const char* kFilteredCopyFragment = R"(#version 330 core
in vec2 fragUv;
uniform sampler2D image;
out vec4 outColour;
void main() {
    outColour = clamp(texture(image, fragUv), 0.0, 1.0);
}
)";

}  // namespace

Canvas2D::~Canvas2D() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
    if (nearest_) glDeleteSamplers(1, &nearest_);
    if (linear_) glDeleteSamplers(1, &linear_);
}

bool Canvas2D::init(std::string& error) {
    if (!shader_.build(kVertex, kFragment, error)) return false;
    if (!copyShader_.build(kVertex, kCopyFragment, error)) return false;
    if (!filteredCopyShader_.build(kVertex, kFilteredCopyFragment, error)) return false;
    sizeUniform_ = shader_.uniform("targetSize");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The offsets follow Vertex: two floats of position, two of texture coordinates from byte 8,
    // four of colour from byte 16. Reordering its fields means changing these.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    glBindVertexArray(0);

    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    for (auto [sampler, filter] :
         {std::pair{&nearest_, GL_NEAREST}, std::pair{&linear_, GL_LINEAR}}) {
        glGenSamplers(1, sampler);
        glSamplerParameteri(*sampler, GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(*sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

void Canvas2D::begin(int width, int height) {
    width_ = static_cast<float>(width), height_ = static_cast<float>(height);
    shader_.use();
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(shader_.uniform("image"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage adds up: 0.5 drawn over 0.5 leaves 0.75,
    // where the colour's factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    texture_ = white_;
    filter_ = 0;
}

void Canvas2D::end() {
    flush();
}

void Canvas2D::useTexture(GLuint texture, GLint filter) {
    if (texture == texture_ && filter == filter_) return;
    // Vertices don't record their texture, so those waiting must be drawn before it changes.
    flush();
    texture_ = texture;
    filter_ = filter;
}

Point Canvas2D::useSolid() {
    for (const auto& [texture, uv] : solidSources_)
        if (texture == texture_) return uv;
    useTexture(white_, 0);
    return {0, 0};
}

void Canvas2D::addSolidSource(GLuint texture, Point whiteUv) {
    // The first white point given for a texture is kept; later ones are ignored.
    for (const auto& source : solidSources_)
        if (source.first == texture) return;
    solidSources_.emplace_back(texture, whiteUv);
}

// Corners are transformed as they are pushed, so changing this needs no flush and leaves shapes
// already waiting as they were. The matrix {0, 1, -1, 0} takes the offset (1, 0) to (0, 1), a
// quarter turn clockwise on screen.
void Canvas2D::setTransform(Point about, const float (&matrix)[4]) {
    transformed_ = true;
    about_ = about;
    std::copy(std::begin(matrix), std::end(matrix), matrix_);
}

void Canvas2D::push(Point p, float u, float v, const Rgba& c) {
    if (transformed_) {
        float dx = p.x - about_.x, dy = p.y - about_.y;
        p = {about_.x + matrix_[0] * dx + matrix_[2] * dy,
             about_.y + matrix_[1] * dx + matrix_[3] * dy};
    }
    vertices_.push_back({p.x, p.y, u, v, c.r, c.g, c.b, c.a});
}

void Canvas2D::flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object overrides the texture's own filter and wrap settings, so one texture can be
    // drawn either way without altering it.
    if (filter_ != 0) glBindSampler(0, filter_ == GL_NEAREST ? nearest_ : linear_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    if (filter_ != 0) glBindSampler(0, 0);  // what draws next samples as its textures say
    glBindVertexArray(0);
    vertices_.clear();
}

void Canvas2D::triangle(Point a, Point b, Point c, const Rgba& colour) {
    if (colour.a <= 0) return;
    // Asked for before any corner is pushed, since switching to the white texture flushes and
    // would split the triangle across two draws.
    const Point white = useSolid();
    push(a, white.x, white.y, colour);
    push(b, white.x, white.y, colour);
    push(c, white.x, white.y, colour);
}

void Canvas2D::rect(const Rect& r, const Rgba& colour) {
    Point tl{r.x, r.y}, tr{r.x + r.w, r.y}, bl{r.x, r.y + r.h}, br{r.x + r.w, r.y + r.h};
    triangle(tl, tr, br, colour);
    triangle(tl, br, bl, colour);
}

void Canvas2D::polygon(const std::vector<Point>& points, const Rgba& colour) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list; fewer than
    // three points draw nothing.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        triangle(points[0], points[i], points[i + 1], colour);
}

void Canvas2D::circle(Point centre, float radius, const Rgba& colour, int segments) {
    ring(centre, 0, radius, colour, 0, 6.2831853f, segments);
}

void Canvas2D::ring(Point centre, float inner, float outer, const Rgba& colour, float from,
                    float to, int segments) {
    float step = (to - from) / static_cast<float>(segments);
    auto at = [&](float radius, float angle) {
        return Point{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    for (int i = 0; i < segments; ++i) {
        float a0 = from + step * static_cast<float>(i);
        float a1 = a0 + step;
        // With no hole each step is a single wedge from the centre; the pair of triangles below
        // would waste one of zero area.
        if (inner <= 0) {
            triangle(centre, at(outer, a0), at(outer, a1), colour);
            continue;
        }
        triangle(at(inner, a0), at(outer, a0), at(outer, a1), colour);
        triangle(at(inner, a0), at(outer, a1), at(inner, a1), colour);
    }
}

void Canvas2D::line(Point a, Point b, float thickness, const Rgba& colour) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    // Half the thickness along the line's normal: from (0, 0) to (10, 0) at thickness 2 the
    // corners lie at y 1 and -1, and the ends are cut square at the points.
    float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    polygon(
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        colour);
}

void Canvas2D::image(GLuint texture, const Rect& r, const Rgba& tint, Point uv0, Point uv1,
                     GLint filter) {
    useTexture(texture, filter);
    Point tl{r.x, r.y}, tr{r.x + r.w, r.y}, bl{r.x, r.y + r.h}, br{r.x + r.w, r.y + r.h};
    push(tl, uv0.x, uv0.y, tint);
    push(tr, uv1.x, uv0.y, tint);
    push(br, uv1.x, uv1.y, tint);
    push(tl, uv0.x, uv0.y, tint);
    push(br, uv1.x, uv1.y, tint);
    push(bl, uv0.x, uv1.y, tint);
}

void Canvas2D::copy(GLuint texture, const Rect& r, bool filtered) {
    // Waiting shapes must go out first, while their own shader and blending are still set.
    flush();
    const Shader& shader = filtered ? filteredCopyShader_ : copyShader_;
    shader.use();
    // Each program keeps its own uniforms, so the size begin() set on the main shader does not
    // reach this one.
    glUniform2f(shader.uniform("targetSize"), width_, height_);
    glUniform1i(shader.uniform("image"), 0);
    glDisable(GL_BLEND);
    texture_ = texture;
    filter_ = 0;
    const Rgba white{1, 1, 1, 1};
    Point tl{r.x, r.y}, tr{r.x + r.w, r.y}, bl{r.x, r.y + r.h}, br{r.x + r.w, r.y + r.h};
    // v runs from 1 at the top to 0 at the bottom because the picture's first row is its lowest.
    push(tl, 0, 1, white);
    push(tr, 1, 1, white);
    push(br, 1, 0, white);
    push(tl, 0, 1, white);
    push(br, 1, 0, white);
    push(bl, 0, 0, white);
    flush();
    glEnable(GL_BLEND);
    // The main shader still holds its size from begin(), so only the program, blending and batch
    // texture need putting back.
    shader_.use();
    texture_ = white_;
}

}  // namespace render
