/*
 * Provides single-precision vectors and quaternions, with angles passed in and out as degrees.
 * Rotations are built from an axis and an angle, joined by multiplication and applied by placing
 * the vector between a quaternion and its conjugate, which holds only at unit length.
 */
#pragma once

#include <cmath>

namespace engine {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr float kRadToDeg = static_cast<float>(180.0 / kPi);
inline constexpr float kDegToRad = static_cast<float>(kPi / 180.0);

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float length() const { return std::sqrt(dot(*this)); }
    Vec3 normalized() const {
        float l = length();
        // A zero vector stays zero instead of dividing by zero.
        return l > 0 ? *this * (1.0f / l) : Vec3{};
    }
};

// Unit quaternion, w first.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static Quat axisAngle(const Vec3& axis, float degrees) {
        Vec3 a = axis.normalized();
        // Half the angle in radians: 90 degrees gives about 0.785, so w and the sine are both
        // about 0.707.
        double half = degrees * kPi / 360.0;
        float s = static_cast<float>(std::sin(half));
        return {static_cast<float>(std::cos(half)), a.x * s, a.y * s, a.z * s};
    }
    // Yaw about y, then pitch about x, then roll about z (the usual game order).
    static Quat euler(float pitch, float yaw, float roll) {
        // The right-hand factor acts on a vector first: roll, then pitch, then yaw about the fixed
        // axes, which equals yaw, pitch, roll about the turning ones.
        return axisAngle({0, 1, 0}, yaw) * axisAngle({1, 0, 0}, pitch) * axisAngle({0, 0, 1}, roll);
    }
    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Quat conjugate() const { return {w, -x, -y, -z}; }
    Quat normalized() const {
        float l = std::sqrt(w * w + x * x + y * y + z * z);
        // A zero quaternion becomes the identity.
        return l > 0 ? Quat{w / l, x / l, y / l, z / l} : Quat{};
    }
    Vec3 rotate(const Vec3& v) const {
        Quat p{0, v.x, v.y, v.z};
        Quat r = *this * p * conjugate();
        return {r.x, r.y, r.z};
    }
    // Rotation about the vertical axis in degrees, in (-180, 180].
    float yawDegrees() const {
        // Follows where +z ends up: a yaw of 90 turns it to +x, and atan2(1, 0) gives 90 back.
        Vec3 f = rotate({0, 0, 1});
        double deg = std::atan2(f.x, f.z) * 180.0 / kPi;
        // atan2 can return -180 when x is a negative zero; folding it to 180 keeps one value per
        // direction.
        if (deg <= -180.0) deg += 360.0;
        return static_cast<float>(deg);
    }
};

}  // namespace engine
