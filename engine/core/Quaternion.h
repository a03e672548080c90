#pragma once
// Rotations as unit quaternions, with the engine's conventions: left-handed frame, Euler angles in
// degrees applied Z first, then X, then Y (so Euler(47, 0, 0) pitches a camera that looks along +Z
// down by 47 degrees, and Euler(0, 180, 0) turns it to face −Z).

#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation of angleDegrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    /// Rotation from Euler angles in degrees, applied Z, then X, then Y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Rotation whose +Z looks along forward and whose +Y is as close to up as possible.
    /// A zero forward gives the identity; forward parallel to up picks a perpendicular up.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Smallest rotation turning direction from into direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Euler angles in degrees (Z, X, Y order), each in [0, 360).
    Vector3 EulerAngles() const;

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Inverse of a unit quaternion (its conjugate).
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quaternion Normalize(Quaternion q);
    /// Angle in degrees between two rotations (0 for the same rotation, whatever the sign).
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shortest arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation along the shortest arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    /// Rotation composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    /// The vector v rotated by this rotation.
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q×v) + 2q×(q×v), the expanded form of q v q*.
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    /// Exact component equality; rotations q and −q are equal as rotations but not here: use
    /// Approximately.
    constexpr bool operator==(const Quaternion&) const = default;
    /// True when a and b are the same rotation up to the tolerance (in degrees).
    static bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees = 0.01f) {
        return Angle(a, b) <= toleranceDegrees;
    }
};

}  // namespace engine
