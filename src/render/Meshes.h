#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "render/FrameData.h"
#include "render/Gl.h"

namespace render {

// One drawn copy of a shape as the GPU reads it: where it stands, its colour and its
// surface (x the surface's number, y 1 when it lights itself, z its rim light).
struct InstanceData {
    float model[16];
    float colour[4];
    float params[4];
    float lamp[4];  // a soldier's place light: the way to it times its strength; its colour
};

// The unit shapes on the GPU: box, sphere, capsule and cylinder (as MeshShape sizes them)
// and the ground's square, each with its faces' normals, drawn as many copies at once as
// there are instances of it. The round ones come finely cut and coarsely cut, for what is
// a few pixels across or only casts a shadow; the box's coarse cut is only for shadows.
class Meshes {
public:
    static constexpr int kKinds = 4;
    enum class Detail { Fine, Coarse };

    Meshes() = default;
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    void init();
    // Copies `count` instances of `kind`, starting at instance `first` of the buffer
    // last filled by upload().
    void drawInstances(Shape kind, Detail detail, size_t first, size_t count) const;
    void drawGround(size_t instance) const;
    void upload(const InstanceData* instances, size_t count);
    // Triangles of one copy of a shape.
    size_t triangles(Shape kind, Detail detail) const;
    // How far the unit shape reaches from its centre.
    float radius(Shape kind) const;

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    static Mesh build(const std::vector<float>& vertices, const std::vector<unsigned>& indices);
    static float reach(const std::vector<float>& vertices);
    void add(Shape kind, Detail detail, const std::vector<float>& vertices,
             const std::vector<unsigned>& indices);
    void draw(const Mesh& mesh, size_t first, size_t count) const;

    std::array<std::array<Mesh, 2>, kKinds> shapes_{};  // by kind, then detail
    std::array<float, kKinds> radii_{};
    Mesh ground_;
    GLuint instances_ = 0;
    size_t capacity_ = 0;
};

}  // namespace render
