/*
 * Builds the unit shapes in a fine and a coarse cut, keeps them on the GPU and draws them
 * instanced. init() works out corners and indices on the CPU and hands them to build(), which
 * gives each mesh its own vertex array, while the data of the instances sits in one buffer they
 * all share. A caller fills that buffer with upload() and then draws ranges of it, so a draw's
 * first instance counts from the start of the latest upload. Building, uploading, drawing and
 * destruction need the OpenGL context current, and init() comes first.
 */
#include "render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

namespace {

constexpr float kPiF = 3.14159265f;

// How finely the round shapes are cut: in full for what is seen near, coarsely for what is
// a few pixels across or only casts a shadow.
struct Cut {
    // Slices go round the y axis. A round shape takes 2 * (2 * stacks + 1) * slices triangles,
    // counting those of no area at the poles: 476 in the fine cut, 112 in the coarse.
    int slices;
    int stacks;  // per hemisphere
    int cylinderSides;
};
constexpr Cut kFine{14, 8, 12};
constexpr Cut kCoarse{8, 3, 6};

using Vertices = std::vector<float>;  // position then normal, six floats a vertex
using Indices = std::vector<unsigned>;

// This order is the layout build() declares to OpenGL: attribute 0 reads the first three floats,
// attribute 1 the other three.
void vertex(Vertices& v, float x, float y, float z, float nx, float ny, float nz) {
    v.insert(v.end(), {x, y, z, nx, ny, nz});
}

void boxShape(Vertices& v, Indices& idx) {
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
    const float normals[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        // Indices count vertices, not floats: after two faces v holds 48 floats, so the third face
        // starts at vertex 8.
        auto base = static_cast<unsigned>(v.size() / 6);
        for (const auto& c : faces[f])
            vertex(v, c[0], c[1], c[2], normals[f][0], normals[f][1], normals[f][2]);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// The same box with its eight corners shared between its faces: its faces have no normals
// of their own, so it is only for depth (the sun's), at a third of the corners to place.
void cornerBox(Vertices& v, Indices& idx) {
    // The corner's bits pick its sides: 1 for +x, 2 for +y, 4 for +z. Corner 5 is (0.5, -0.5,
    // 0.5), and the face table below relies on this numbering.
    for (int corner = 0; corner < 8; ++corner)
        vertex(v, corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f,
               0, 0, 0);
    // Each face as two triangles, wound as boxShape winds it.
    const unsigned faces[6][4] = {{1, 3, 7, 5}, {4, 6, 2, 0}, {2, 6, 7, 3},
                                  {4, 0, 1, 5}, {5, 7, 6, 4}, {0, 2, 3, 1}};
    for (const auto& f : faces)
        idx.insert(idx.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
}

// A sphere of radius 0.5 whose two halves are pulled apart by `stretch` along y (0 for a
// sphere, 1 for a capsule of height 2).
void roundShape(float stretch, const Cut& cut, Vertices& v, Indices& idx) {
    const int kSlices = cut.slices, kStacks = cut.stacks;
    // With 8 stacks the rings run from 0 to 17, and rings 8 and 9 both lie at latitude 8. A
    // capsule's wall spans the gap between them; on a sphere they coincide and the band has no
    // area.
    const int rings = 2 * kStacks + 1;  // the equator is doubled for the capsule's wall
    for (int ring = 0; ring <= rings; ++ring) {
        int latitude = ring <= kStacks ? ring : ring - 1;
        float theta = kPiF * static_cast<float>(latitude) / static_cast<float>(2 * kStacks);
        float ny = std::cos(theta), radial = std::sin(theta);
        // Only the position is stretched. The normal stays the sphere's, so it is level at both
        // equator rings and the capsule's wall is lit as a straight cylinder.
        float y = 0.5f * ny + (ring <= kStacks ? stretch / 2 : -stretch / 2);
        // The last slice repeats the first one's place, so the index loop can use a + 1 without
        // wrapping round.
        for (int slice = 0; slice <= kSlices; ++slice) {
            float phi = 2 * kPiF * static_cast<float>(slice) / static_cast<float>(kSlices);
            float cx = std::cos(phi), cz = std::sin(phi);
            vertex(v, 0.5f * radial * cx, y, 0.5f * radial * cz, radial * cx, ny, radial * cz);
        }
    }
    const auto row = static_cast<unsigned>(kSlices + 1);
    for (unsigned ring = 0; ring < static_cast<unsigned>(rings); ++ring)
        for (unsigned slice = 0; slice < static_cast<unsigned>(kSlices); ++slice) {
            // b lies straight below a, one ring further down. Both triangles run counter-clockwise
            // seen from outside, as the box's do.
            unsigned a = ring * row + slice, b = a + row;
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

// A cylinder of diameter 1 and height 1 along y, with its two caps.
void cylinderShape(const Cut& cut, Vertices& v, Indices& idx) {
    const int kCylinderSides = cut.cylinderSides;
    for (int side = 0; side <= kCylinderSides; ++side) {
        float phi = 2 * kPiF * static_cast<float>(side) / static_cast<float>(kCylinderSides);
        float cx = std::cos(phi), cz = std::sin(phi);
        vertex(v, 0.5f * cx, 0.5f, 0.5f * cz, cx, 0, cz);
        vertex(v, 0.5f * cx, -0.5f, 0.5f * cz, cx, 0, cz);
    }
    for (unsigned s = 0; s < static_cast<unsigned>(kCylinderSides); ++s) {
        // The wall's vertices alternate top and bottom, so a is the top of this side, a + 1 its
        // bottom, and a + 2 and a + 3 the next side's pair.
        unsigned a = 2 * s;
        idx.insert(idx.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    // The caps need rim vertices of their own, since their normals point along y and the wall's
    // point outwards. y * 2 makes that normal 1 or -1.
    for (float y : {0.5f, -0.5f}) {
        auto centre = static_cast<unsigned>(v.size() / 6);
        vertex(v, 0, y, 0, 0, y * 2, 0);
        for (int side = 0; side <= kCylinderSides; ++side) {
            float phi = 2 * kPiF * static_cast<float>(side) / static_cast<float>(kCylinderSides);
            vertex(v, 0.5f * std::cos(phi), y, 0.5f * std::sin(phi), 0, y * 2, 0);
        }
        for (unsigned s = 0; s < static_cast<unsigned>(kCylinderSides); ++s) {
            // The rim starts just after the centre vertex. The two caps face opposite ways, so the
            // order of their rim corners is swapped to keep both counter-clockwise from outside.
            unsigned a = centre + 1 + s;
            if (y > 0)
                idx.insert(idx.end(), {centre, a + 1, a});
            else
                idx.insert(idx.end(), {centre, a, a + 1});
        }
    }
}

size_t kindIndex(Shape kind) {
    return static_cast<size_t>(kind);
}

}  // namespace

// A name of 0 stands for an object never made and is passed over.
Meshes::~Meshes() {
    auto remove = [](Mesh& mesh) {
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
        if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
        if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
    };
    for (auto& cuts : shapes_)
        for (Mesh& mesh : cuts)
            remove(mesh);
    remove(ground_);
    if (instances_) glDeleteBuffers(1, &instances_);
}

Meshes::Mesh Meshes::build(const Vertices& vertices, const Indices& indices) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    // Attributes 2 to 8 step once an instance, not once a vertex. Their pointers are left to
    // draw(), because they depend on where the batch starts.
    for (GLuint a = 2; a < 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The vertex array remembers the index buffer bound while it is itself bound, so this must
    // come before the unbinding below; draw() then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(indices.size());
    return mesh;
}

// The radius of a ball about the origin that holds the shape: about 0.866 for the box, 1 for the
// capsule. No vertices give 0.
float Meshes::reach(const Vertices& vertices) {
    float farthest = 0;
    for (size_t i = 0; i + 5 < vertices.size(); i += 6)
        farthest = std::max(
            farthest, std::sqrt(vertices[i] * vertices[i] + vertices[i + 1] * vertices[i + 1] +
                                vertices[i + 2] * vertices[i + 2]));
    return farthest;
}

void Meshes::add(Shape kind, Detail detail, const Vertices& vertices, const Indices& indices) {
    shapes_[kindIndex(kind)][static_cast<size_t>(detail)] = build(vertices, indices);
    // The coarse cut lies inside the fine one: the fine one's reach holds for both.
    if (detail == Detail::Fine) radii_[kindIndex(kind)] = reach(vertices);
}

void Meshes::init() {
    for (Detail detail : {Detail::Fine, Detail::Coarse}) {
        const Cut& cut = detail == Detail::Fine ? kFine : kCoarse;
        Vertices v;
        Indices idx;
        // The coarse box carries zero normals, so it cannot be lit; the other coarse shapes keep
        // theirs.
        if (detail == Detail::Fine)
            boxShape(v, idx);
        else
            cornerBox(v, idx);
        add(Shape::Box, detail, v, idx);
        v.clear(), idx.clear();
        roundShape(0, cut, v, idx);
        add(Shape::Sphere, detail, v, idx);
        v.clear(), idx.clear();
        roundShape(1, cut, v, idx);
        add(Shape::Capsule, detail, v, idx);
        v.clear(), idx.clear();
        cylinderShape(cut, v, idx);
        add(Shape::Cylinder, detail, v, idx);
    }
    // A unit square at y = 0, facing up, with its corners in the same six-float layout. It stands
    // outside the shape table, so it has no coarse cut and no radius.
    ground_ = build({-0.5f, 0, -0.5f, 0, 1, 0, -0.5f, 0, 0.5f,  0, 1, 0,
                     0.5f,  0, 0.5f,  0, 1, 0, 0.5f,  0, -0.5f, 0, 1, 0},
                    {0, 1, 2, 0, 2, 3});
    glGenBuffers(1, &instances_);
}

// Writes from the start of the buffer, replacing the batches of the call before, so what is to be
// drawn from those must be drawn first.
void Meshes::upload(const InstanceData* instances, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    size_t bytes = count * sizeof(InstanceData);
    // Capacity counts instances, not bytes. Half as many again plus 64 keeps a slowly growing
    // scene from reallocating each time: when 100 do not fit, room is made for 214. The old
    // contents are dropped, which is harmless as the new ones are written next.
    if (count > capacity_) {
        capacity_ = count + count / 2 + 64;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(InstanceData)),
                     nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

// Each call points the mesh's instance attributes at its own batch again, so nothing carries over
// from the draw before. The vertex array stays bound afterwards.
void Meshes::draw(const Mesh& mesh, size_t first, size_t count) const {
    if (!count) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // No base instance in OpenGL ES 3.0: the batch's place in the buffer goes into the
    // attribute pointers instead.
    const size_t base = first * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes four slots, one a column, and these offsets need the matrix to be
    // the first thing in InstanceData.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, params)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, lamp)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

void Meshes::drawInstances(Shape kind, Detail detail, size_t first, size_t count) const {
    draw(shapes_[kindIndex(kind)][static_cast<size_t>(detail)], first, count);
}

// The ground's own place, size and material come from one entry of the uploaded instances, given
// by its index there.
void Meshes::drawGround(size_t instance) const {
    draw(ground_, instance, 1);
}

// For the unit shape, before any instance's matrix: a caller must scale it by the model's largest
// stretch to bound what is drawn.
float Meshes::radius(Shape kind) const {
    return radii_[kindIndex(kind)];
}

size_t Meshes::triangles(Shape kind, Detail detail) const {
    return static_cast<size_t>(shapes_[kindIndex(kind)][static_cast<size_t>(detail)].count / 3);
}

}  // namespace render
