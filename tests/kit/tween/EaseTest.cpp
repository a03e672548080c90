/*
 * Checks the easing function by value: a table pins a set of curves at a quarter and half of their
 * time, and a sweep over the enumerators from Linear up to Custom pins both ends and the clamping
 * of time. The default curve is checked against its closed form, and Custom, which has no formula
 * behind it, must be refused.
 */
#include "kit/tween/Ease.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kit::tween {
namespace {

struct EaseCase {
    EEase ease;
    float quarter;
    float half;
};

// Reference values worked out from the closed forms of each curve.
const EaseCase EaseCases[] = {
    {EEase::Linear, 0.25f, 0.5f},
    {EEase::InQuad, 0.0625f, 0.25f},
    {EEase::OutQuad, 0.4375f, 0.75f},
    {EEase::InOutQuad, 0.125f, 0.5f},
    {EEase::InCubic, 0.015625f, 0.125f},
    {EEase::OutCubic, 0.578125f, 0.875f},
    {EEase::InOutCubic, 0.0625f, 0.5f},
    {EEase::InQuart, 0.00390625f, 0.0625f},
    {EEase::OutQuint, 0.76269531f, 0.96875f},
    {EEase::InSine, 0.07612047f, 0.29289322f},
    {EEase::OutSine, 0.38268343f, 0.70710678f},
    {EEase::InOutSine, 0.14644661f, 0.5f},
    {EEase::InExpo, 0.00552427f, 0.03125f},
    {EEase::OutExpo, 0.82322330f, 0.96875f},
    {EEase::InOutExpo, 0.015625f, 0.5f},
    {EEase::InCirc, 0.03175416f, 0.13397460f},
    {EEase::OutCirc, 0.66143783f, 0.86602540f},
    {EEase::InBack, -0.06413656f, -0.08769750f},
    {EEase::OutBack, 0.81740969f, 1.08769750f},
    {EEase::InOutBack, -0.09968184f, 0.5f},
    {EEase::OutElastic, 0.91161165f, 1.015625f},
    {EEase::OutBounce, 0.47265625f, 0.765625f},
    {EEase::InBounce, 0.02734375f, 0.234375f},
};

TEST(TweenEase, MatchesTheReferenceCurves) {
    for (const EaseCase& c : EaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, while the inner points get 1e-5 of slack because the
        // table holds rounded decimals.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(TweenEase, DefaultIsQuadraticEaseOut) {
    EXPECT_EQ(DefaultEase, EEase::OutQuad);
    for (const float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
        // Quadratic ease-out is 1 - (1 - t)^2, which is t * (2 - t): at 0.1 that is 0.19.
        EXPECT_FLOAT_EQ(Evaluate(DefaultEase, t), t * (2.0f - t));
    }
}

TEST(TweenEase, EveryCurveStartsAndEndsExactlyAndClampsTime) {
    // The sweep relies on the built-in curves having consecutive values that end just before
    // Custom; a curve placed after Custom would not be visited.
    for (int e = static_cast<int>(EEase::Linear); e < static_cast<int>(EEase::Custom); ++e) {
        const auto ease = static_cast<EEase>(e);
        SCOPED_TRACE(e);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Without clamping, InQuad would give 0.25 at -0.5 and 4 at 2.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 2.0f), 1.0f);
    }
}

TEST(TweenEase, CustomHasNoBuiltInCurve) {
    EXPECT_THROW(Evaluate(EEase::Custom, 0.5f), std::invalid_argument);
}

}  // namespace
}  // namespace kit::tween
