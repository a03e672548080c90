#pragma once
// A 4x4 float matrix for placing meshes and projecting them: column-major like OpenGL, so Data()
// goes to glUniformMatrix4fv as it is. Points are column vectors: (a * b) applies b first.

#include <array>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class Matrix4x4 {
public:
    /// The identity.
    constexpr Matrix4x4() : _m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 m;
        m._m.fill(0.0f);
        return m;
    }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Left-handed perspective (the camera looks along +Z): view depth near maps to clip z = -w,
    /// far to +w, as OpenGL expects. fovY in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float near, float far);
    /// Left-handed orthographic projection of a box halfHeight high (and halfHeight * aspect
    /// wide) on each side of the view axis.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float near, float far);

    /// Element at row r, column c.
    constexpr float operator()(int r, int c) const { return _m[c * 4 + r]; }
    constexpr float& operator()(int r, int c) { return _m[c * 4 + r]; }
    const float* Data() const { return _m.data(); }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(Vector4 v) const;
    /// Transforms a point, with the projective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Transforms a point by the affine part only (no divide): faster for model matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Transforms a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Transposed() const;
    /// The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;

private:
    std::array<float, 16> _m;
};

}  // namespace engine
