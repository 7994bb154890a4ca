#include "render/Meshes.h"

#include <cmath>
#include <vector>

namespace render {

namespace {

constexpr float kPiF = 3.14159265f;
constexpr int kSlices = 14;
constexpr int kStacks = 8;  // per hemisphere

using Positions = std::vector<float>;
using Indices = std::vector<unsigned>;

void boxShape(Positions& p, Indices& idx) {
    // Four corners per face so each face is its own; wound counter-clockwise seen from
    // outside.
    const float faces[6][4][3] = {
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
        {{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}},
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}},
        {{-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}},
        {{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}},
    };
    for (const auto& face : faces) {
        auto base = static_cast<unsigned>(p.size() / 3);
        for (const auto& corner : face)
            p.insert(p.end(), {corner[0], corner[1], corner[2]});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// A sphere of radius 0.5 whose two halves are pulled apart by `stretch` along y (0 for a
// sphere, 1 for a capsule of height 2).
void roundShape(float stretch, Positions& p, Indices& idx) {
    const int rings = 2 * kStacks + 1;  // the equator is doubled for the capsule's wall
    for (int ring = 0; ring <= rings; ++ring) {
        int latitude = ring <= kStacks ? ring : ring - 1;
        float theta = kPiF * static_cast<float>(latitude) / static_cast<float>(2 * kStacks);
        float y = 0.5f * std::cos(theta) + (ring <= kStacks ? stretch / 2 : -stretch / 2);
        float radius = 0.5f * std::sin(theta);
        for (int slice = 0; slice <= kSlices; ++slice) {
            float phi = 2 * kPiF * static_cast<float>(slice) / kSlices;
            p.insert(p.end(), {radius * std::cos(phi), y, radius * std::sin(phi)});
        }
    }
    const unsigned row = kSlices + 1;
    for (unsigned ring = 0; ring < static_cast<unsigned>(rings); ++ring)
        for (unsigned slice = 0; slice < kSlices; ++slice) {
            unsigned a = ring * row + slice, b = a + row;
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

}  // namespace

Meshes::~Meshes() {
    for (Mesh* mesh : {&box_, &sphere_, &capsule_, &ground_}) {
        if (mesh->vao) glDeleteVertexArrays(1, &mesh->vao);
        if (mesh->vbo) glDeleteBuffers(1, &mesh->vbo);
        if (mesh->ibo) glDeleteBuffers(1, &mesh->ibo);
    }
}

Meshes::Mesh Meshes::upload(const Positions& positions, const Indices& indices) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)),
                 positions.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(indices.size());
    return mesh;
}

void Meshes::init() {
    Positions p;
    Indices idx;
    boxShape(p, idx);
    box_ = upload(p, idx);
    p.clear(), idx.clear();
    roundShape(0, p, idx);
    sphere_ = upload(p, idx);
    p.clear(), idx.clear();
    roundShape(1, p, idx);
    capsule_ = upload(p, idx);
    ground_ = upload({-0.5f, 0, -0.5f, -0.5f, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f, 0, -0.5f},
                     {0, 1, 2, 0, 2, 3});
}

void Meshes::drawMesh(const Mesh& mesh) {
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void Meshes::draw(Shape kind) const {
    switch (kind) {
        case Shape::Box:
            drawMesh(box_);
            break;
        case Shape::Sphere:
            drawMesh(sphere_);
            break;
        case Shape::Capsule:
            drawMesh(capsule_);
            break;
    }
}

void Meshes::drawGround() const {
    drawMesh(ground_);
}

}  // namespace render
