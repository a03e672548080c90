/*
 * Checks how tweens learn to blend a type: by its members, by a free Lerp beside the type, or by a
 * specialised Lerper or Slerper. Which types qualify for blending, turning and rounding is settled
 * at compile time by the static assertions; the tests then call the blenders directly and also run
 * them through a manager. The sample types and specialisations come first, since a specialisation
 * has to be declared before anything uses it.
 */
#include "kit/tween/ValueTraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "kit/tween/TweenManager.h"
#include "tests/kit/tween/TestValues.h"

namespace money {
// A type of a game's own, blended by a free Lerp that argument-dependent lookup finds.
struct Coins {
    int count = 0;
};
inline Coins Lerp(const Coins& a, const Coins& b, float t) {
    // Rounds to the nearest whole coin, where a plain cast would cut the fraction off.
    return Coins{static_cast<int>(std::lround(a.count + (b.count - a.count) * t))};
}
}  // namespace money

namespace {
struct Hue {
    float degrees = 0.0f;
};
// Has neither x nor r members nor a Lerp, so it stands for the types that must be rejected.
struct NoBlend {
    int value = 0;
};
// A rotation type whose owner brings its own slerp, as an engine quaternion does.
struct EngineQuat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};
// Slerp is static and has no object to count in, so the count lives here and a test resets it
// before use.
int engineSlerpCalls = 0;
}  // namespace

// Hues blend around the colour wheel the short way.
template <>
struct kit::tween::Lerper<Hue> {
    static Hue Lerp(const Hue& a, const Hue& b, float t) {
        // std::remainder brings the difference into -180 to 180: from 350 to 10 it turns -340 into
        // 20. The sum is not wrapped, so that blend ends at 370 and not at 10.
        const float delta = std::remainder(b.degrees - a.degrees, 360.0f);
        return Hue{a.degrees + delta * t};
    }
};

template <>
struct kit::tween::Slerper<EngineQuat> {
    static EngineQuat Slerp(const EngineQuat& a, const EngineQuat& b, float t) {
        ++engineSlerpCalls;
        // No real rotation: the test only asks whether this function was called.
        return t < 0.5f ? a : b;
    }
};

namespace kit::tween {
namespace {

using tween_test::AngleBetween;
using tween_test::AngleY;
using tween_test::Quat;
using tween_test::Rgba;
using tween_test::Vec2;
using tween_test::Vec3;

static_assert(Lerpable<float> && Lerpable<Vec2> && Lerpable<Vec3> && Lerpable<Rgba>);
// The first two qualify through their own Lerp and specialisation, as neither has members the
// built-in blends know.
static_assert(Lerpable<money::Coins> && Lerpable<Hue> && !Lerpable<NoBlend>);
static_assert(Slerpable<Quat> && Slerpable<EngineQuat> && !Slerpable<Vec3>);
// Colours can be blended but not rounded to whole numbers.
static_assert(Snappable<float> && Snappable<Vec3> && !Snappable<Rgba>);

TEST(TweenValueTraits, BlendsEveryMemberOfVectorsAndColours) {
    const Vec2 v2 = Lerper<Vec2>::Lerp({0.0f, 10.0f}, {4.0f, 20.0f}, 0.25f);
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    EXPECT_FLOAT_EQ(v2.y, 12.5f);

    // Lerper treats the four members as plain numbers and does not bring the result to unit
    // length: half-way is 2, 4, 6, 8.
    const Quat v4 = Lerper<Quat>::Lerp({0.0f, 0.0f, 0.0f, 0.0f}, {4.0f, 8.0f, 12.0f, 16.0f}, 0.5f);
    EXPECT_FLOAT_EQ(v4.x, 2.0f);
    EXPECT_FLOAT_EQ(v4.z, 6.0f);
    EXPECT_FLOAT_EQ(v4.w, 8.0f);

    const Rgba c = Lerper<Rgba>::Lerp({0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.5f, 1.0f}, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST(TweenValueTraits, BlendsDoNotClampOvershoot) {
    // Curves such as OutBack pass 1 on their way, about 1.088 at half time, and clamping here
    // would flatten that overshoot.
    EXPECT_FLOAT_EQ(Lerper<float>::Lerp(0.0f, 10.0f, 1.1f), 11.0f);
    EXPECT_FLOAT_EQ(Lerper<Vec3>::Lerp({}, {10.0f, 0.0f, 0.0f}, -0.1f).x, -1.0f);
}

TEST(TweenValueTraits, TypesOfTheirOwnPlugInByFreeLerpOrSpecialisation) {
    TweenManager tweens;
    money::Coins coins{100};
    tweens
        .To([&] { return coins; }, [&](const money::Coins& c) { coins = c; }, money::Coins{200},
            1.0f)
        .SetEase(EEase::Linear);
    Hue hue{350.0f};
    tweens.To([&] { return hue; }, [&](const Hue& h) { hue = h; }, Hue{10.0f}, 1.0f)
        .SetEase(EEase::Linear);

    tweens.Update(0.25f);

    // A quarter of the way from 100 to 200.
    EXPECT_EQ(coins.count, 125);
    EXPECT_FLOAT_EQ(hue.degrees, 355.0f);  // the short way round, as the specialisation says
}

TEST(TweenValueTraits, SlerpTakesTheShortestArc) {
    // 350 and 10 degrees are 20 degrees apart through 0, not 340 through 180.
    const Quat from = AngleY(350.0f);
    const Quat to = AngleY(10.0f);
    EXPECT_LT(AngleBetween(Slerper<Quat>::Slerp(from, to, 0.5f), AngleY(0.0f)), 0.01f);
    EXPECT_LT(AngleBetween(Slerper<Quat>::Slerp(from, to, 0.25f), AngleY(355.0f)), 0.01f);

    // The same with the end given as the opposite quaternion of the same rotation.
    const Quat flipped{-to.x, -to.y, -to.z, -to.w};
    EXPECT_LT(AngleBetween(Slerper<Quat>::Slerp(from, flipped, 0.5f), AngleY(0.0f)), 0.01f);

    const Quat mid = Slerper<Quat>::Slerp(AngleY(0.0f), AngleY(90.0f), 0.5f);
    // The result must stay a unit quaternion. Averaging these two member by member would give a
    // squared length of about 0.85.
    EXPECT_NEAR(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z + mid.w * mid.w, 1.0f, 1e-5f);
    EXPECT_LT(AngleBetween(mid, AngleY(45.0f)), 0.01f);
}

TEST(TweenValueTraits, RotationTweenTurnsThroughZeroAndUsesTheTypesOwnSlerp) {
    TweenManager tweens;
    Quat q = AngleY(350.0f);
    tweens.ToRotation([&] { return q; }, [&](const Quat& v) { q = v; }, AngleY(10.0f), 1.0f)
        .SetEase(EEase::Linear);
    tweens.Update(0.5f);
    // Averaging the angles 350 and 10 would have given 180 here.
    EXPECT_LT(AngleBetween(q, AngleY(0.0f)), 0.01f);
    tweens.Update(0.5f);
    EXPECT_LT(AngleBetween(q, AngleY(10.0f)), 0.01f);

    EngineQuat e;
    engineSlerpCalls = 0;
    tweens.ToRotation([&] { return e; }, [&](const EngineQuat& v) { e = v; },
                      EngineQuat{0.0f, 1.0f, 0.0f, 0.0f}, 1.0f);
    tweens.Update(0.5f);
    // One Update makes one blend, and it goes to the specialisation rather than to the general
    // slerp.
    EXPECT_EQ(engineSlerpCalls, 1);
}

TEST(TweenValueTraits, SnappingRoundsVectorsAndRejectsColoursAndRotations) {
    TweenManager tweens;
    Vec3 v;
    tweens.To([&] { return v; }, [&](const Vec3& x) { v = x; }, Vec3{10.0f, -10.0f, 3.0f}, 1.0f)
        .SetEase(EEase::Linear)
        .SetSnapping(true);
    tweens.Update(0.33f);
    // The unrounded values are 3.3, -3.3 and 0.99, so each member is rounded to the nearest whole
    // number, not downwards.
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, -3.0f);
    EXPECT_EQ(v.z, 1.0f);

    Rgba c;
    const Tween fade = tweens.To([&] { return c; }, [&](const Rgba& x) { c = x; }, Rgba{}, 1.0f);
    // The refusal comes when the option is set, not at a later Update.
    EXPECT_THROW(fade.SetSnapping(true), std::invalid_argument);
    Quat q;
    const Tween turn =
        tweens.ToRotation([&] { return q; }, [&](const Quat& x) { q = x; }, AngleY(90.0f), 1.0f);
    EXPECT_THROW(turn.SetSnapping(true), std::invalid_argument);
}

}  // namespace
}  // namespace kit::tween
