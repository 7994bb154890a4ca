#pragma once

#include <string>
#include <utility>
#include <vector>

#include "render/Gl.h"
#include "render/Rgba.h"
#include "render/Shader.h"

namespace render {

// Flat 2D drawing in pixels, y down: coloured triangles and textured rectangles, batched
// until the texture changes or the canvas ends.
class Canvas2D {
public:
    Canvas2D() = default;
    ~Canvas2D();
    Canvas2D(const Canvas2D&) = delete;
    Canvas2D& operator=(const Canvas2D&) = delete;

    bool init(std::string& error);
    void begin(int width, int height);
    void end();

    void rect(const Rect& r, const Rgba& colour);
    void triangle(Point a, Point b, Point c, const Rgba& colour);
    // A convex polygon as a fan around its first point.
    void polygon(const std::vector<Point>& points, const Rgba& colour);
    void circle(Point centre, float radius, const Rgba& colour, int segments = 32);
    // A ring between two radii, from one angle to another (radians, 0 = right, clockwise
    // on screen).
    void ring(Point centre, float inner, float outer, const Rgba& colour, float from = 0,
              float to = 6.2831853f, int segments = 32);
    void line(Point a, Point b, float thickness, const Rgba& colour);
    // A part of a picture (its corners in texture coordinates) over a rectangle, tinted,
    // sampled as told (GL_NEAREST or GL_LINEAR) and clamped at the texture's edge.
    void image(GLuint texture, const Rect& r, const Rgba& tint, Point uv0, Point uv1, GLint filter);
    // A texture that is white at a point: plain shapes drawn while it is in use take their
    // colour from there, in the same draw as the pictures of it.
    void addSolidSource(GLuint texture, Point whiteUv);
    // A picture OpenGL drew (bottom row first) copied over a rectangle as it is, alpha and
    // all, filtered as the texture says (and told here, when it is filtered).
    void copy(GLuint texture, const Rect& r, bool filtered);
    // What is drawn next is turned and squashed about a point by a 2 x 2 matrix (columns:
    // where the unit x and y offsets go), until the transform is reset.
    void setTransform(Point about, const float (&matrix)[4]);
    void resetTransform() { transformed_ = false; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void useTexture(GLuint texture, GLint filter);
    // The white to draw a plain shape with: the texture in use, when it has some.
    Point useSolid();
    void push(Point p, float u, float v, const Rgba& c);
    void flush();

    Shader shader_, copyShader_, filteredCopyShader_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    GLuint texture_ = 0;
    GLint filter_ = 0;                 // the sampler's, or 0 for the texture's own
    GLuint nearest_ = 0, linear_ = 0;  // samplers
    std::vector<std::pair<GLuint, Point>> solidSources_;
    GLint sizeUniform_ = -1;
    float width_ = 1, height_ = 1;  // of the target, from begin()
    std::vector<Vertex> vertices_;
    bool transformed_ = false;
    Point about_;
    float matrix_[4] = {1, 0, 0, 1};
};

}  // namespace render
