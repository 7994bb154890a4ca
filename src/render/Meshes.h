#pragma once

#include <string>

#include "render/FrameData.h"
#include "render/Gl.h"

namespace render {

// The unit shapes on the GPU: box, sphere and capsule (as MeshShape sizes them) and the
// ground's square. Positions only: the shader works out each face's normal, so every
// shape is flat-shaded whatever its scale.
class Meshes {
public:
    Meshes() = default;
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    void init();
    void draw(Shape kind) const;
    void drawGround() const;

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    static Mesh upload(const std::vector<float>& positions, const std::vector<unsigned>& indices);
    static void drawMesh(const Mesh& mesh);

    Mesh box_, sphere_, capsule_, ground_;
};

}  // namespace render
