/*
 * Checks scalar, vector and colour helpers against small values worked out by hand, with attention
 * to the inputs where a plain formula would divide by zero, overshoot or wrap wrongly. Each test
 * stands alone and shares no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace engine {
namespace {

TEST(MathfTest, ApproximatelyTreatsOnlyTinyValuesAsZero) {
    // The smallest positive float puts the limit near zero between 7 and 9 of these units. Away
    // from zero the tolerance grows with the values: a gap of 0.0005 passes at 1000, while 0.0001
    // fails at 1.
    const float denorm = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {0.0f, 0.0f, true},          {denorm, 0.0f, true},       {denorm * 7.0f, 0.0f, true},
        {denorm * 9.0f, 0.0f, false}, {1e-30f, 0.0f, false},      {1e-7f, 0.0f, false},
        {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.0001f, false},     {1000.0f, 1000.0005f, true},
        {-0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(MathfTest, InterpolationAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    // The plain difference is -340; adding a full turn gives the shorter 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
}

TEST(Vector3Test, LeftHandedCrossAndHelpers) {
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Up(), Vector3::Right()), 90.0f);
    // A zero vector has no direction, so the angle is defined as 0 and not NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3.0f), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Up()), Vector3(1, 0, 3));
    EXPECT_TRUE(Vector3::Approximately(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), {0, 2, 0}));
}

TEST(ColorTest, LerpAndAlpha) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::White().WithAlpha(0.25f).a, 0.25f);
    // 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(Color::FromRgba8(255, 0, 51).b, 0.2f);
}

}  // namespace
}  // namespace engine
