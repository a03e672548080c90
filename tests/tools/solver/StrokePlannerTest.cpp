// Strokes that cross the rope they aim at and stay clear of every other one.

#include "tools/solver/StrokePlanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools::solver {
namespace {

using engine::Vector2;

std::vector<Segment> Path(const std::vector<Vector2>& points) {
    std::vector<Segment> out;
    for (std::size_t i = 1; i < points.size(); ++i) {
        out.push_back({points[i - 1], points[i]});
    }
    return out;
}

bool PathCrosses(const std::vector<Vector2>& points, const Segment& rope) {
    for (const Segment& s : Path(points)) {
        if (SegmentsCross(s, rope)) {
            return true;
        }
    }
    return false;
}

float PathDistance(const std::vector<Vector2>& points, const Segment& rope) {
    float best = 1e9f;
    for (const Segment& s : Path(points)) {
        best = std::min(best, SegmentDistance(s, rope));
    }
    return best;
}

struct Layout {
    std::string Name;
    std::vector<Segment> Ropes;
    std::size_t Target;
    bool Possible;
};

class StrokeLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(StrokeLayouts, CrossesTheTargetAloneOrFindsNothing) {
    const Layout& layout = GetParam();
    const StrokeShape shape;
    const auto stroke = PlanStroke(layout.Ropes, layout.Target, shape);
    ASSERT_EQ(stroke.has_value(), layout.Possible);
    if (!stroke) {
        return;
    }
    ASSERT_EQ(stroke->size(), static_cast<std::size_t>(shape.Steps + 1));
    EXPECT_TRUE(PathCrosses(*stroke, layout.Ropes[layout.Target]));
    for (std::size_t i = 0; i < layout.Ropes.size(); ++i) {
        const Segment& other = layout.Ropes[i];
        // A rope whose ends coincide is no obstacle: the game never cuts it.
        if (i != layout.Target && Vector2::Distance(other.A, other.B) > 0.05f) {
            EXPECT_GE(PathDistance(*stroke, layout.Ropes[i]), shape.Clearance) << "rope " << i;
        }
    }
    for (const Segment& step : Path(*stroke)) {
        // Well below the cutter's 2-unit jump limit.
        EXPECT_LT(Vector2::Distance(step.A, step.B), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StrokeLayouts,
    ::testing::Values(
        Layout{"Alone", {{{0, 10}, {0, 6}}}, 0, true},
        Layout{"TwoApart", {{{-3, 10}, {-1, 6}}, {{3, 10}, {1, 6}}}, 1, true},
        // Two ropes meeting at a band: only the far ends are apart enough.
        Layout{"SharedBand", {{{-2, 10}, {0, 6}}, {{2, 10}, {0, 6}}}, 0, true},
        // A rope close beside the target over the middle: the stroke must go further out.
        Layout{"NearParallel", {{{0, 10}, {0, 4}}, {{0.6f, 10}, {0.6f, 7}}}, 0, true},
        // Three ropes fanning from one anchor.
        Layout{"Fan", {{{0, 10}, {-2, 6}}, {{0, 10}, {0, 6}}, {{0, 10}, {2, 6}}}, 1, true},
        // A rope lying on top of the target cannot be avoided.
        Layout{"Overlapping", {{{0, 10}, {0, 6}}, {{0.1f, 10}, {0.1f, 6}}}, 0, false},
        // A rope whose ends coincide has no line to cross.
        Layout{"Degenerate", {{{1, 1}, {1, 1}}, {{3, 10}, {3, 6}}}, 0, false},
        // Another, degenerate rope on the stroke's path is no obstacle: it cannot be cut.
        Layout{"DegenerateNeighbour", {{{0, 10}, {0, 6}}, {{0.5f, 8}, {0.5f, 8}}}, 0, true}),
    [](const auto& info) { return info.param.Name; });

TEST(StrokePlannerTest, AJumpFromTheRestingCutterMustNotPassAnotherRope) {
    // The cutter rests right by the short rope 1. The plain stroke across rope 0 starts within
    // the cutter's jump limit of it, so the cutter's first move would pass rope 1.
    const std::vector<Segment> ropes{{{0, 10}, {0, 4}}, {{-0.8f, 10}, {-0.8f, 9}}};
    const Vector2 resting{-0.9f, 8.8f};
    const StrokeShape shape;
    const auto plain = PlanStroke(ropes, 0, shape, std::nullopt);
    ASSERT_TRUE(plain.has_value());
    const Segment plainJump{resting, plain->front()};
    ASSERT_LT(Vector2::Distance(plainJump.A, plainJump.B), 2.0f);
    ASSERT_LT(SegmentDistance(plainJump, ropes[1]), shape.Clearance);

    const auto aware = PlanStroke(ropes, 0, shape, resting);
    ASSERT_TRUE(aware.has_value());
    EXPECT_TRUE(PathCrosses(*aware, ropes[0]));
    const Segment jump{resting, aware->front()};
    EXPECT_TRUE(Vector2::Distance(jump.A, jump.B) >= 2.0f ||
                SegmentDistance(jump, ropes[1]) >= shape.Clearance);
}

struct PairLayout {
    std::string Name;
    std::vector<Segment> Ropes;  // ropes 0 and 1 are the targets
    bool Possible;
};

class PairLayouts : public ::testing::TestWithParam<PairLayout> {};

TEST_P(PairLayouts, OneStrokeCrossesBothTargetsAndNoOtherRope) {
    const PairLayout& layout = GetParam();
    const StrokeShape shape;
    const auto stroke = PlanPairStroke(layout.Ropes, 0, 1, shape);
    ASSERT_EQ(stroke.has_value(), layout.Possible);
    if (!stroke) {
        return;
    }
    ASSERT_EQ(stroke->size(), static_cast<std::size_t>(shape.Steps) + 1);
    EXPECT_TRUE(PathCrosses(*stroke, layout.Ropes[0]));
    EXPECT_TRUE(PathCrosses(*stroke, layout.Ropes[1]));
    for (std::size_t i = 2; i < layout.Ropes.size(); ++i) {
        EXPECT_GE(PathDistance(*stroke, layout.Ropes[i]), shape.Clearance) << "rope " << i;
    }
    for (const Segment& step : Path(*stroke)) {
        EXPECT_LT(Vector2::Distance(step.A, step.B), 2.0f) << "the cutter would drop the move";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairLayouts,
    ::testing::Values(
        PairLayout{"SideBySide", {{{-1, 10}, {-1, 6}}, {{1, 10}, {1, 6}}}, true},
        // A V of two ropes to one band, a third rope hanging beside them.
        PairLayout{"VeeWithANeighbour",
                   {{{-2, 11}, {0, 7}}, {{2, 11}, {0, 7}}, {{3.5f, 11}, {3.5f, 6}}},
                   true},
        // The third rope lies between the two: every stroke across both passes it.
        PairLayout{"ARopeBetween",
                   {{{-1.5f, 10}, {-1.5f, 6}}, {{1.5f, 10}, {1.5f, 6}}, {{0, 10}, {0, 6}}},
                   false},
        // Farther apart than one stroke's moves can reach without a jump the cutter drops.
        PairLayout{"TooFarApart", {{{-4, 10}, {-4, 6}}, {{4, 10}, {4, 6}}}, false}),
    [](const auto& info) { return info.param.Name; });

TEST(StrokePlannerTest, APairNeedsTwoRopesThatCanBeCrossed) {
    const std::vector<Segment> ropes{{{-1, 10}, {-1, 6}}, {{1, 8}, {1, 8}}};
    EXPECT_FALSE(PlanPairStroke(ropes, 0, 0).has_value());
    EXPECT_FALSE(PlanPairStroke(ropes, 0, 1).has_value()) << "rope 1 has no length";
    EXPECT_FALSE(PlanPairStroke(ropes, 0, 2).has_value());
}

struct CrossCase {
    Segment P;
    Segment Q;
    bool Cross;
    float Distance;
};

class SegmentCases : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SegmentCases, CrossingAndDistance) {
    const CrossCase& c = GetParam();
    EXPECT_EQ(SegmentsCross(c.P, c.Q), c.Cross);
    EXPECT_NEAR(SegmentDistance(c.P, c.Q), c.Distance, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCases,
    ::testing::Values(CrossCase{{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}, true, 0},
                      CrossCase{{{-1, 0}, {1, 0}}, {{0, 0.5f}, {0, 1}}, false, 0.5f},
                      CrossCase{{{-1, 0}, {1, 0}}, {{1, 0}, {2, 3}}, true, 0},
                      CrossCase{{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false, 1},
                      CrossCase{{{0, 0}, {1, 0}}, {{3, 0}, {4, 0}}, false, 2}));

}  // namespace
}  // namespace tools::solver
