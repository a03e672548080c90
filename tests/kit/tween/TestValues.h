#pragma once
// Small value types standing in for an engine's vectors, colours and rotations, so the tween
// tests need nothing outside kit/.

#include <cmath>
#include <numbers>

namespace tween_test {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

/// Rotation of deg degrees about +Y.
inline Quat AngleY(float deg) {
    const float half = deg * std::numbers::pi_v<float> / 360.0f;
    return Quat{0.0f, std::sin(half), 0.0f, std::cos(half)};
}

/// Angle in degrees between two rotations, whatever the sign of either quaternion.
inline float AngleBetween(const Quat& a, const Quat& b) {
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace tween_test
