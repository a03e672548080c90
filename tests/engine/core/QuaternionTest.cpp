/*
 * Pins down the rotation convention and the edge cases of the quaternion helpers. Rotations are
 * mostly judged by what they do to a vector, through ExpectNear, or by Quaternion::Approximately,
 * because q and −q differ in their components yet turn vectors alike. Exact equality is kept for
 * the degenerate inputs that must return Identity.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares each component by itself, so a failure shows which axis is off. It does not wrap
// angles: when used on Euler angles, 359.99 does not match 0.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// One row of the table below: the input vector, turned by the Euler angles in degrees, must give
// the expected one. The name goes into the failure trace.
struct RotationCase {
    const char* name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Known rotations of the left-handed, Z-X-Y convention.
const RotationCase kRotations[] = {
    {"pitch down 90 turns forward to down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
    {"pitch down 90 turns up to forward", {90, 0, 0}, Vector3::Up(), Vector3::Forward()},
    {"yaw 90 turns forward to right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
    {"yaw 90 turns right to back", {0, 90, 0}, Vector3::Right(), Vector3::Back()},
    {"roll 90 turns right to up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
    {"yaw 180 faces back", {0, 180, 0}, Vector3::Forward(), Vector3::Back()},
    {"camera pitch 47 looks down and ahead",
     {47, 0, 0},
     Vector3::Forward(),
     {0.0f, -0.7313537f, 0.6819984f}},
    // Z first, then X, then Y: roll right to up, pitch up to forward, yaw forward to right.
    {"roll then pitch then yaw", {90, 90, 90}, Vector3::Right(), Vector3::Right()},
    // The win pose: turn to face the camera (−Z) and lean back 30 degrees.
    {"win pose faces the camera", {-30, 180, 0}, Vector3::Forward(), {0.0f, 0.5f, -0.8660254f}},
};

TEST(QuaternionTest, EulerRotatesVectorsByTheConvention) {
    for (const RotationCase& c : kRotations) {
        SCOPED_TRACE(c.name);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripInZeroTo360) {
    // Each row holds the angles put in and the angles read back. Negative ones return a full turn
    // higher, so -30 becomes 330 and -90 becomes 270.
    const Vector3 cases[][2] = {
        {{47, 0, 0}, {47, 0, 0}},       {{-30, 180, 0}, {330, 180, 0}}, {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},     {{80, 45, 200}, {80, 45, 200}}, {{0, 0, 0}, {0, 0, 0}},
        {{-45, 350, 15}, {315, 350, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        ExpectNear(Quaternion::Euler(c[0]).EulerAngles(), c[1], 2e-3f);
    }
}

// At pitch 90, yaw and roll turn about the same line, so the original angles cannot be recovered:
// yaw 30 with roll 20 is the same rotation as yaw 10 with roll 0. The test therefore compares
// rotations, not angles.
TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    const Quaternion q = Quaternion::Euler(90, 30, 20);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_TRUE(Quaternion::Approximately(q, back, 0.05f));
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
    // Several directions are not of unit length, to show that LookRotation does not need
    // normalized input.
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 1}, {-3, 2, -1}, {0, 0, -1}};
    for (Vector3 d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        // Right stays horizontal when up is world up.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
        // A horizontal right vector alone would also allow an upside-down result, so up must not
        // point below the horizon.
        EXPECT_GT((q * Vector3::Up()).y, -1e-5f);
    }
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::LookRotation({0, 0, -1}),
                                          Quaternion::Euler(0, 180, 0)));
    // Degenerate inputs do not produce NaNs.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking straight along up leaves no unique right vector, so only the forward direction is
    // checked.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}

TEST(QuaternionTest, SlerpTakesTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 350, 0);
    const Quaternion b = Quaternion::Euler(0, 10, 0);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    // The short way from 350 to 10 spans 20 degrees through 0, so a quarter of it is 5 degrees,
    // giving 355.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 355, 0)));
    // Clamped outside [0, 1]; −q is the same rotation as q.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, b, 2.0f), b));
    // Either b or its negation has a negative dot product with a, so testing both covers the case
    // where a sign must be flipped to stay on the short way.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch first turns forward down; yaw about Y leaves down alone.
    ExpectNear((yaw * pitch) * Vector3::Forward(), Vector3::Down());
    // Yaw first turns forward right; pitch about X leaves right alone.
    ExpectNear((pitch * yaw) * Vector3::Forward(), Vector3::Right());
    ExpectNear((Quaternion::Inverse(yaw) * yaw) * Vector3(1, 2, 3), {1, 2, 3});
}

TEST(QuaternionTest, AnglesAndHelpers) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Right()) * Vector3::Up(), Vector3::Right());
    // Opposite vectors have a zero cross product, and any perpendicular axis will do, so the test
    // checks where the vector lands and not the axis.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down());
    const Quaternion half = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 45.0f);
    EXPECT_TRUE(Quaternion::Approximately(half, Quaternion::Euler(0, 45, 0)));
    // A zero axis defines no rotation, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
