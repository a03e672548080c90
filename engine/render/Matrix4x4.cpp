/*
 * Builds and applies 4x4 transforms, addressed as m(row, column) and multiplied with column
 * vectors on the right. Translation therefore sits in the fourth column, and in a product the
 * right-hand matrix acts first. Both projections look along +z and map near to -1 and far to +1.
 */
#include "engine/render/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // A quaternion that is not of unit length would distort the axes, so it is normalized first.
    const Quaternion q = Quaternion::Normalize(rotation);
    const Vector3 right = q * Vector3::Right();
    const Vector3 up = q * Vector3::Up();
    const Vector3 forward = q * Vector3::Forward();
    Matrix4x4 m;
    // Each column is where one local axis ends up, so scale acts before rotation, and translation
    // comes last. With scale (2, 1, 1) only the first column doubles.
    const Vector3 columns[3] = {right * scale.x, up * scale.y, forward * scale.z};
    for (int c = 0; c < 3; ++c) {
        m(0, c) = columns[c].x;
        m(1, c) = columns[c].y;
        m(2, c) = columns[c].z;
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, so at depth z the view reaches
    // from -z to z in height. An aspect of 2 then halves the x factor to 0.5.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m = Zero();
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (far + near) / (far - near);
    // With near 1 and far 3 the depth row is 2z - 3. After the division by w, z = 1 gives -1 and z
    // = 3 gives 1. Near and far must differ.
    m(2, 3) = -2.0f * far * near / (far - near);
    // Copies z into w, which makes the later division shrink distant points.
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float near, float far) {
    Matrix4x4 m;
    // With half height 5 and aspect 2, x = 10 lands on the right edge at 1.
    m(0, 0) = 1.0f / (halfHeight * aspect);
    m(1, 1) = 1.0f / halfHeight;
    m(2, 2) = 2.0f / (far - near);
    // Depth is linear here: near 1 and far 3 give z - 2, so 1 maps to -1 and 3 to 1.
    m(2, 3) = -(far + near) / (far - near);
    return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    // The product goes into a separate matrix, so the operands stay intact while they are read,
    // even when both are the same one.
    Matrix4x4 out = Zero();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(r, k) * b(k, c);
            }
            out(r, c) = sum;
        }
    }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
            m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // A point with w = 0 has no finite image; it is returned undivided rather than as infinities.
    const float w = v.w != 0.0f ? v.w : 1.0f;
    return {v.x / w, v.y / w, v.z / w};
}

// Skips the bottom row and the division, so it matches MultiplyPoint only where that row is 0, 0,
// 0, 1; a perspective matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

// Leaves out the fourth column, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& m = *this;
    return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z,
            m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
            m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out(r, c) = (*this)(c, r);
        }
    }
    return out;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Laplace expansion over the 2x2 sub-determinants of the top and bottom row pairs, in double
    // so that projections with a large far/near ratio keep their precision.
    const auto a = [this](int r, int c) { return static_cast<double>((*this)(r, c)); };
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. Each s pairs with the c
    // over the other two columns, so their numbers add up to 5: s0 uses columns 0 and 1, c5 uses 2
    // and 3.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A determinant this small counts as singular and yields the zero matrix instead of a division
    // by almost nothing. The limit is absolute, so tiny scales reach it too: a pure scale of 1e-11
    // on x, y and z has determinant 1e-33.
    if (std::fabs(det) < 1e-30) {
        return Zero();
    }
    const double inv = 1.0 / det;
    Matrix4x4 out;
    // Each entry is a signed cofactor, already transposed, divided by the determinant; rounding to
    // float happens only here.
    const auto set = [&out, inv](int r, int c, double v) {
        out(r, c) = static_cast<float>(v * inv);
    };
    set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
    set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
    set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
    set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
    set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
    set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
    set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
    set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
    set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
    set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
    set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
    set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
    set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
    set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
    set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
    set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    return out;
}

}  // namespace engine
