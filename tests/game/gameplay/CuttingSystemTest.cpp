// The cutter and the cut decision: presses and releases, strokes that follow the finger however
// fast it moves and break wherever its path jumps, the trail, the joystick report, and which
// ropes a stroke cuts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/CutterView.h"
#include "game/gameplay/CuttingSystem.h"
#include "game/gameplay/LinkedView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using fixtures::SmallLevel;

// The camera-facing side of the cutting plane, where the cutter's ray lands.
constexpr float PlaneFace = SmallLevel::PlaneZ - 0.05f;

// These tests drive the cutter through a harness. A world point is projected to the screen through
// the level's camera, sent as a pointer event, and a frame is stepped by hand. The outcome is then
// read from the cutter entity's components, its linked view, the recorded joystick reports and the
// rope's entity. A test can also overwrite the stored last position to plant the start of a
// stroke. Projection uses the camera as it stands at the call, so the camera has to be in place
// before a point is aimed at.
class CuttingSystemTest : public ::testing::Test {
protected:
    // The point is projected at the depth of the plane's front face, so the ray through that pixel
    // meets the plane at the same x and y. Any other depth would shift the hit under a perspective
    // camera.
    Vector2 ScreenOf(Vector2 world) const {
        const engine::Camera& camera =
            LinkedView<CameraView>(harness.Camera().Get<LinkComponent>()).GetCamera();
        const Vector3 screen = camera.WorldToScreenPoint({world.x, world.y, PlaneFace});
        return {screen.x, screen.y};
    }
    void PressAt(Vector2 world) { harness.PointerDown(ScreenOf(world)); }
    void MoveTo(Vector2 world) { harness.PointerMove(ScreenOf(world)); }
    void ReleaseAt(Vector2 world) { harness.PointerUp(ScreenOf(world)); }

    Vector3 CutterAt() const { return harness.Cutter().Get<PositionComponent>().Value; }
    // Returns a writable reference into the component, even from a const method, so a test can set
    // where the next chord starts without moving the finger.
    Vector3& LastPosition() const { return harness.Cutter().Get<CutterComponent>().LastPosition; }
    bool TrailOn() const {
        return LinkedView<CutterView>(harness.Cutter().Get<LinkComponent>())
            .GetTrailRenderer()
            ->Emitting();
    }
    // A cut shows as the rope's entity losing its RopeComponent. The entity is reached through the
    // view, so ask only while the view still exists.
    bool RopeIntact(const fixtures::RopeParts& rope) const {
        return rope.View->GetEntity().Has<RopeComponent>();
    }
    CuttingSystem& Cutting() const { return harness.Resolve<CuttingSystem>(); }

    fixtures::GameplayHarness harness;
    // Declared after the harness because it is built from it: members are initialised in this
    // order and destroyed in reverse, so the level goes first.
    SmallLevel level{harness};
};

TEST_F(CuttingSystemTest, DownAndUpInOneFrameLeaveTheCutterReleasedWhereItWas) {
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({1.0f, 2.0f});
    ReleaseAt({1.0f, 2.0f});
    harness.Frame();

    EXPECT_FALSE(Cutting().IsPressed());
    // No frame ran with the finger down, so the cutter is still at the origin where it began.
    EXPECT_EQ(CutterAt(), Vector3::Zero());
    ASSERT_FALSE(harness.JoystickUpdates.empty());
    EXPECT_FALSE(harness.JoystickUpdates.back().IsPressed);
    EXPECT_EQ(harness.JoystickUpdates.back().ButtonPosition, Vector2::Zero());
}

TEST_F(CuttingSystemTest, APressFarFromTheLastStrokeJumpsThereWithoutCutting) {
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({-1.5f, 3.0f});
    harness.Frame();
    // This stroke stays left of the rope, from x = -1.5 to -1.0, so it shows the trail without
    // cutting. The rope must still be whole for the jump below.
    MoveTo({-1.0f, 3.0f});
    harness.Frame();
    ASSERT_TRUE(TrailOn()) << "a movement is a stroke";
    ReleaseAt({-1.0f, 3.0f});
    harness.Frame();
    EXPECT_FALSE(TrailOn()) << "a release ends the stroke";

    PressAt({1.5f, 3.0f});  // 2.5 away, across the rope
    harness.Frame();
    EXPECT_TRUE(Vector3::Approximately(CutterAt(), {1.5f, 3.0f, PlaneFace}, 1e-3f));
    // With the last position set to the new one, the press frame's chord has no length. That is
    // why the jump from x = -1.0 to 1.5 passes the rope at x = 0 without cutting it.
    EXPECT_EQ(LastPosition(), CutterAt());
    EXPECT_TRUE(TrailOn()) << "the press starts the next stroke's trail";
    EXPECT_TRUE(RopeIntact(level.Rope)) << "a jump cuts nothing";

    // The same finger now goes from x = 1.5 to -0.5, a chord of 2 that crosses x = 0.
    MoveTo({-0.5f, 3.0f});  // from the second frame on, strokes cut
    harness.Frame();
    EXPECT_TRUE(TrailOn());
    EXPECT_FALSE(RopeIntact(level.Rope));
}

struct ChordCase {
    const char* Name;
    // How far left of the hit the planted start lies. The hit is at about x = 1, so the distance
    // must be more than 1 for the chord to cross the rope: 1.999 starts it at about -0.999, 25 at
    // about -24.
    float Distance;
};

class ChordLengthTest : public CuttingSystemTest,
                        public ::testing::WithParamInterface<ChordCase> {};

TEST_P(ChordLengthTest, AChordOfAnyLengthWithinAStrokeCuts) {
    const ChordCase& c = GetParam();
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({1.0f, 2.0f});
    harness.Frame();
    const Vector3 hit = CutterAt();
    LastPosition() = {hit.x - c.Distance, hit.y, hit.z};  // across the rope at x = 0
    harness.Frame();  // the finger stays: the cutter moves from the start back to the hit

    EXPECT_TRUE(TrailOn());
    EXPECT_FALSE(RopeIntact(level.Rope));
}

// The lengths lie just below 2, on it and far beyond it, so a limit on the chord's length within a
// stroke would make a case fail.
INSTANTIATE_TEST_SUITE_P(Lengths, ChordLengthTest,
                         ::testing::Values(ChordCase{"just_under_2", 1.999f},
                                           ChordCase{"exactly_2", 2.0f}, ChordCase{"six", 6.0f},
                                           ChordCase{"across_the_screen", 25.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CuttingSystemTest, OnlyTheMovementInTheXYPlaneCounts) {
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({1.0f, 2.0f});
    harness.Frame();
    const Vector3 hit = CutterAt();
    // Across the rope in XY, 50 behind the plane: the chord is taken in XY alone.
    LastPosition() = {hit.x - 2.0f, hit.y, hit.z - 50.0f};
    harness.Frame();
    EXPECT_FALSE(RopeIntact(level.Rope));
}

TEST_F(CuttingSystemTest, OneStrokeCutsEveryRopeItCrosses) {
    // The second rope hangs at x = 0.5 from y = 4 to a band at y = 0.5 on the same figure. One
    // chord at y = 2.5 from x = -0.5 to 1.0 therefore crosses both ropes in a single frame.
    fixtures::RopeParts second = level.Build.Rope("Rope2", {0.5f, 4.0f, 0.0f});
    level.Build.Band(level.Figure, "Band2", {0.5f, 0.5f, 0.0f}, second.View);
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({-0.5f, 2.5f});
    harness.Frame();
    MoveTo({1.0f, 2.5f});
    harness.Frame();

    EXPECT_FALSE(RopeIntact(level.Rope));
    EXPECT_FALSE(RopeIntact(second));
}

TEST_F(CuttingSystemTest, TheJoystickReportCarriesTheCutterOnScreenAndAZeroOrigin) {
    harness.StartPlaying();
    harness.SettleCamera();
    // Drops whatever was reported while play was starting, so that the count after one frame is
    // that frame's alone.
    harness.JoystickUpdates.clear();
    harness.Frame();
    ASSERT_EQ(harness.JoystickUpdates.size(), 1U) << "one report every frame of play";
    EXPECT_FALSE(harness.JoystickUpdates.back().IsPressed);

    const Vector2 pointer = ScreenOf({1.0f, 2.0f});
    PressAt({1.0f, 2.0f});
    harness.Frame();
    // A reference into the recorded list: it may dangle once another frame adds a report, so no
    // frame runs after this.
    const SignalJoystickUpdate& report = harness.JoystickUpdates.back();
    EXPECT_TRUE(report.IsPressed);
    // The button position has gone from screen to a point on the plane and back to the screen, so
    // it matches the pointer only to within rounding.
    EXPECT_NEAR(report.ButtonPosition.x, pointer.x, 0.05f);
    EXPECT_NEAR(report.ButtonPosition.y, pointer.y, 0.05f);
    EXPECT_EQ(report.OriginPosition, Vector2::Zero());
}

TEST_F(CuttingSystemTest, OutsidePlayNothingIsReportedAndPointerEventsAreDropped) {
    harness.Start();
    harness.Frame();  // the overview: stage Start
    PressAt({1.0f, 2.0f});
    harness.Frames(3);
    EXPECT_TRUE(harness.JoystickUpdates.empty());
    EXPECT_FALSE(Cutting().IsPressed());
    EXPECT_EQ(CutterAt(), Vector3::Zero());

    harness.PressStart();
    harness.Frames(2);
    PressAt({1.0f, 2.0f});
    harness.Frame();
    ASSERT_TRUE(Cutting().IsPressed());
    harness.RequestStage(EGameStage::Pause);
    harness.Frame();
    // Counted after the frame that enters the pause, so a report made during the change itself
    // does not matter. Only the paused frames must add none.
    const std::size_t reports = harness.JoystickUpdates.size();
    ReleaseAt({1.0f, 2.0f});  // lost: it arrives during the pause
    harness.Frames(3);
    EXPECT_EQ(harness.JoystickUpdates.size(), reports);

    harness.RequestStage(EGameStage::Play);
    harness.Frames(2);
    EXPECT_TRUE(Cutting().IsPressed()) << "the finger still counts as down after the pause";
}

TEST_F(CuttingSystemTest, ARayThatMissesThePlaneLeavesTheCutterWhereItWas) {
    harness.StartPlaying();
    harness.SettleCamera();
    PressAt({1.0f, 2.0f});
    // The press has to land first, so that the kept position is a real point on the plane and
    // differs from the origin where the cutter starts.
    harness.Frame();
    const Vector3 before = CutterAt();
    // With every box on the raycast layer switched off, the ray has nothing left to hit there,
    // while the pointer still moves and stays down.
    for (engine::BoxCollider* box : harness.Runtime.FindObjectsOfType<engine::BoxCollider>()) {
        if (box->GetGameObject().Layer() == engine::Layers::RopeRaycastPlane) {
            box->GetGameObject().SetActive(false);
        }
    }
    MoveTo({1.5f, 2.0f});
    harness.Frame();

    EXPECT_EQ(CutterAt(), before);
    EXPECT_EQ(LastPosition(), before);
    EXPECT_TRUE(harness.JoystickUpdates.back().IsPressed) << "still pressed, still reported";
}

}  // namespace
}  // namespace game
