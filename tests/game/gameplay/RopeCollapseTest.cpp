// The rope view system: intact ropes drawn from anchor to band, cut ropes shrinking over their
// collapse time and then destroyed, and nothing of it during the pause.

#include <gtest/gtest.h>

#include "game/gameplay/RopeView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Vector3;

// Each test runs the level frame by frame through the harness and cuts the rope between two
// frames, so the next frame is the first to see the cut. The pieces then sit in the rope entity's
// component, which the rope view system advances, and are read back there and from the two lines.
// The half second is given to the view here and is also the divisor the tests use for the elapsed
// fraction, so both must stay the same constant.
constexpr float Collapse = 0.5f;

// The level is built on the harness by reference, so the harness is declared first and outlives
// it.
class RopeCollapseTest : public ::testing::Test {
protected:
    RopeCollapseTest() { level.Rope.View->SetCollapseDuration(Collapse); }

    /// Cuts the level's rope across y = 2 between two frames, as a stroke would.
    void Cut() { ASSERT_TRUE(level.Rope.View->TryToCut({-1.0f, 2.0f}, {1.0f, 2.0f})); }
    kit::ecs::Entity Rope() const { return level.Rope.View->GetEntity(); }
    // A reference into the world that the next frame writes through, so a test that compares
    // before and after takes a copy.
    const CuttedRopeComponent& Pieces() const { return Rope().Get<CuttedRopeComponent>(); }

    fixtures::GameplayHarness harness;
    fixtures::SmallLevel level{harness};
};

TEST_F(RopeCollapseTest, AnIntactRopeIsDrawnFromItsAnchorToItsBandEveryFrame) {
    harness.StartPlaying();
    // Moves the figure sideways, so a line still drawn to the band's old place would fail the
    // checks below.
    level.Figure.Object->GetTransform().SetPosition({1.0f, -1.0f, 0.0f});
    harness.Frame();

    // Read after the frame, because the frame itself may move the figure and its band.
    const Vector3 band = level.Band->Transform().Position();
    EXPECT_EQ(Rope().Get<RopeComponent>().Point1, (Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(Rope().Get<RopeComponent>().Point2, band);
    EXPECT_EQ(level.Rope.Line1->GetPosition(0), (Vector3{0.0f, 4.0f, 0.0f}));
    EXPECT_EQ(level.Rope.Line1->GetPosition(1), band);
}

TEST_F(RopeCollapseTest, BothPiecesStartAtFullLengthAndCloseInOnTheirEnds) {
    harness.StartPlaying();
    Cut();
    harness.Frame();
    // The first frame after a cut only starts the clock: with an elapsed time of zero the fraction
    // is zero and the pieces keep their full length.
    EXPECT_EQ(Rope().Get<ElapsedTimeComponent>().Value, 0.0f);
    EXPECT_EQ(level.Rope.Line1->GetPosition(1), (Vector3{0.0f, 2.0f, 0.0f})) << "full length";
    EXPECT_EQ(level.Rope.Line2->GetPosition(0), (Vector3{0.0f, 2.0f, 0.0f}));

    // The band moves on as the figure falls; the band-side piece follows it.
    level.Figure.Object->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    const CuttedRopeComponent before = Pieces();
    harness.Frame();

    // The step starts from the last frame's point, not from the crossing, and uses the whole
    // elapsed fraction. With 0.02 s elapsed, t is 0.04 and the anchor piece's loose end rises from
    // y = 2 to 2 + (4 − 2) · 0.04 = 2.08.
    const float t = Rope().Get<ElapsedTimeComponent>().Value / Collapse;
    ASSERT_GT(t, 0.0f);
    const Vector3 anchor{0.0f, 4.0f, 0.0f};
    const Vector3 band = level.Band->Transform().Position();
    EXPECT_TRUE(
        Vector3::Approximately(Pieces().Point2, before.Point2 + (anchor - before.Point2) * t));
    EXPECT_TRUE(
        Vector3::Approximately(Pieces().Point3, before.Point3 + (band - before.Point3) * t));
    EXPECT_EQ(Pieces().Point4, band);
    EXPECT_EQ(level.Rope.Line2->GetPosition(1), band);
}

TEST_F(RopeCollapseTest, ACutRopeIsDestroyedOnceItsCollapseTimeHasPassedButTheBandStays) {
    harness.StartPlaying();
    Cut();
    harness.Seconds(Collapse - 0.05f);
    ASSERT_TRUE(level.Rope.View != nullptr);
    // Kept apart from the level so that it can be asked after the object is destroyed; it then
    // yields null.
    engine::Ref<RopeView> view = level.Rope.View;
    EXPECT_TRUE(Rope().IsAlive());

    // Brings the total to 0.55 s, past the 0.5 s limit. Rope() can't be used from here on, since
    // it goes through the view.
    harness.Seconds(0.1f);

    EXPECT_EQ(view.Get(), nullptr) << "the rope's object (anchor, lines, joint) is gone";
    EXPECT_EQ(
        harness.World().GetFilter<kit::ecs::Include<CuttedRopeComponent>>().GetEntitiesCount(), 0U);
    EXPECT_NE(harness.Runtime.FindObjectOfType<RopeBandView>(), nullptr) << "the band stays";
}

TEST_F(RopeCollapseTest, ThePauseFreezesCutRopesAndTheirCollapseTime) {
    harness.StartPlaying();
    Cut();
    harness.Frames(3);
    harness.RequestStage(EGameStage::Pause);
    // The requested stage needs a frame to take hold, so the snapshot is taken only after it.
    harness.Frame();
    const CuttedRopeComponent frozen = Pieces();
    const float elapsed = Rope().Get<ElapsedTimeComponent>().Value;

    // Twice the collapse time: the rope would be gone by now if its clock still ran.
    harness.Seconds(Collapse * 2.0f);

    EXPECT_EQ(Pieces().Point2, frozen.Point2);
    EXPECT_EQ(Pieces().Point3, frozen.Point3);
    EXPECT_EQ(Rope().Get<ElapsedTimeComponent>().Value, elapsed);
    EXPECT_TRUE(Rope().IsAlive());
}

TEST_F(RopeCollapseTest, DuringThePauseIntactRopesAreNotRedrawn) {
    harness.StartPlaying();
    harness.RequestStage(EGameStage::Pause);
    harness.Frame();
    const Vector3 drawn = level.Rope.Line1->GetPosition(1);
    level.Figure.Object->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    harness.Frames(2);
    EXPECT_EQ(level.Rope.Line1->GetPosition(1), drawn);
}

}  // namespace
}  // namespace game
