#pragma once

#include <array>
#include <cmath>

#include "engine/Math.h"

namespace render {

// A 4 x 4 matrix in OpenGL's column-major order.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += at(row, k) * o.at(k, col);
                r.at(row, col) = sum;
            }
        return r;
    }

    engine::Vec3 transformPoint(const engine::Vec3& p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Translation, then rotation, then scale, as an object's transform composes.
    static Mat4 trs(const engine::Vec3& t, const engine::Quat& q, const engine::Vec3& s) {
        engine::Vec3 x = q.rotate({1, 0, 0}) * s.x;
        engine::Vec3 y = q.rotate({0, 1, 0}) * s.y;
        engine::Vec3 z = q.rotate({0, 0, 1}) * s.z;
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }

    // The game's world has x right, y up and z forward; OpenGL's eye space looks down -z,
    // so the view flips the forward axis as it moves the world in front of the eye.
    static Mat4 view(const engine::Vec3& eye, const engine::Quat& rotation) {
        engine::Vec3 right = rotation.rotate({1, 0, 0});
        engine::Vec3 up = rotation.rotate({0, 1, 0});
        engine::Vec3 fwd = rotation.rotate({0, 0, 1});
        Mat4 r;
        const engine::Vec3 rows[3] = {right, up, -fwd};
        for (int row = 0; row < 3; ++row) {
            r.at(row, 0) = rows[row].x;
            r.at(row, 1) = rows[row].y;
            r.at(row, 2) = rows[row].z;
            r.at(row, 3) = -rows[row].dot(eye);
        }
        return r;
    }

    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
        float f = 1.0f / std::tan(fovYDegrees * static_cast<float>(engine::kPi) / 360.0f);
        Mat4 r;
        r.m.fill(0);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
        r.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
        r.at(3, 2) = -1;
        return r;
    }
};

}  // namespace render
