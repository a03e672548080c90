// The camera at the start of a level and while it follows: the overview glide, the start by the
// glide's end or by the start button, the following, and the eyes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LevelStartSystem.h"
#include "game/gameplay/LinkedView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using fixtures::SmallLevel;

class LevelStartTest : public ::testing::Test {
protected:
    // The camera exists twice: as an entity with a PositionComponent and as this scene view,
    // reached through the entity's LinkComponent. The two can differ for a frame, so the tests
    // name which one they read.
    CameraView& View() const {
        return LinkedView<CameraView>(harness.Camera().Get<LinkComponent>());
    }
    Vector3 CameraAt() const { return View().Transform().Position(); }
    long Count(const std::vector<std::string>& list, const std::string& item) const {
        return std::count(list.begin(), list.end(), item);
    }

    fixtures::GameplayHarness harness;
    // Takes the harness in its initializer, and members are built in declaration order, so it must
    // stay declared below it.
    SmallLevel level{harness};
};

TEST_F(LevelStartTest, TheOverviewGlidesFromItsStartToTheLevelStartWithAnEaseOut) {
    harness.Start();
    harness.Frame();

    const engine::Transform& start = harness.Variables.GetPoint("CameraOverviewStart");
    EXPECT_TRUE(harness.Camera().Has<InTweenComponent>());
    // One frame into a 20-degree turn over 1 s.
    EXPECT_TRUE(Quaternion::Approximately(View().Transform().Rotation(), start.Rotation(), 0.7f));
    EXPECT_EQ(harness.Stage(), EGameStage::Start);

    // With the frame above this makes 30 of the glide's 60 frames, so t = 0.5 and 0.5 · 1.5 =
    // 0.75.
    harness.Frames(29);  // half of the 1 s glide: progress t·(2 − t) = 0.75
    const Vector3 expected =
        SmallLevel::OverviewStart + (SmallLevel::LevelStart - SmallLevel::OverviewStart) * 0.75f;
    EXPECT_TRUE(Vector3::Approximately(CameraAt(), expected, 1e-3f)) << CameraAt().y;
    const engine::Transform& play = harness.Variables.GetPoint("CameraFollowingOffset");
    EXPECT_TRUE(Quaternion::Approximately(
        View().Transform().Rotation(), Quaternion::Slerp(start.Rotation(), play.Rotation(), 0.75f),
        0.05f))
        << "the camera turns to its playing angle with the move";
}

// Pitch of the camera's view in degrees, read once per frame across the start of play.
std::vector<float> PitchPerFrame(fixtures::GameplayHarness& harness, int frames,
                                 const std::function<void(int)>& beforeFrame) {
    std::vector<float> pitch;
    for (int i = 0; i < frames; ++i) {
        // Runs ahead of the frame with the same index, so a button pressed in it is input for that
        // frame, and the pitch is read once that frame is done.
        beforeFrame(i);
        harness.Frame();
        const auto& view = LinkedView<CameraView>(harness.Camera().Get<LinkComponent>());
        pitch.push_back(view.Transform().Rotation().EulerAngles().x);
    }
    return pitch;
}

float LargestStep(const std::vector<float>& pitch) {
    float largest = 0.0f;
    // Each reading is compared with the one before it, so the loop starts at 1; with fewer than
    // two readings the result stays 0.
    for (std::size_t i = 1; i < pitch.size(); ++i) {
        largest = std::max(largest, std::abs(pitch[i] - pitch[i - 1]));
    }
    return largest;
}

struct StartCase {
    const char* Name;
    /// Frame of the start button, or -1 for the end of the overview.
    int PressAt;
};

class CameraTurnTest : public LevelStartTest, public ::testing::WithParamInterface<StartCase> {};

// The overview turns 20 degrees down to 0 in 1 s with an ease-out: at most 2 * 20 / 60 = 0.67
// degrees a frame. A jump to the playing angle would be many degrees in one frame.
TEST_P(CameraTurnTest, ThePitchChangesLittleEachFrameAcrossTheStartOfPlay) {
    const int press = GetParam().PressAt;
    harness.Start();
    // At 60 frames a second, 360 frames are 6 s: 1 s of overview and about 5 s of play, so the
    // series crosses the change of stage.
    const std::vector<float> pitch = PitchPerFrame(harness, 360, [&](int frame) {
        // Frames count from 0, so -1 matches none: no press happens and the glide's own end has to
        // start play.
        if (frame == press) {
            harness.PressStart();
        }
    });
    ASSERT_EQ(harness.Stage(), EGameStage::Play);
    // The first reading comes after one frame: t = 1/60 gives t·(2 − t) ≈ 0.033, so about 0.66 of
    // the 20 degrees are already gone, just inside the tolerance.
    EXPECT_NEAR(pitch.front(), 20.0f, 0.7f);
    EXPECT_LT(LargestStep(pitch), 0.7f);
    EXPECT_NEAR(pitch.back(), 0.0f, press < 0 ? 0.01f : 2.0f) << "turned to the playing angle";
}

INSTANTIATE_TEST_SUITE_P(Starts, CameraTurnTest,
                         ::testing::Values(StartCase{"end_of_the_overview", -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelStartTest, TheEndOfTheOverviewStartsTheLevelOnce) {
    harness.Start();
    harness.Seconds(SmallLevel::OverviewDuration + 0.1f);

    EXPECT_EQ(harness.Stage(), EGameStage::Play);
    EXPECT_EQ(harness.OpenedWindows, (std::vector<std::string>{"GetType"}));
    EXPECT_EQ(harness.Analytics.Sent, (std::vector<std::string>{"level_start"}));
    const kit::ecs::Entity camera = harness.Camera();
    EXPECT_FALSE(camera.Has<InTweenComponent>());
    // Get on an entity adds a component it lacks, so presence has to be asserted before the reads
    // below.
    ASSERT_TRUE(camera.Has<FollowingComponent>());
    EXPECT_EQ(camera.Get<FollowingComponent>().OffsetPosition, SmallLevel::FollowingOffset);
    EXPECT_TRUE(
        Quaternion::Approximately(camera.Get<RotationComponent>().Value, Quaternion::Identity()))
        << "the following offset's rotation";

    harness.Seconds(2.0f);
    EXPECT_EQ(Count(harness.Analytics.Sent, "level_start"), 1);
    EXPECT_EQ(Count(harness.OpenedWindows, "GetType"), 1);
}

TEST_F(LevelStartTest, StartDuringTheOverviewCutsTheGlideShortAndJumpsToTheLevelStart) {
    harness.Start();
    harness.Frames(10);
    // Ten of sixty frames in, so the view is well short of the level start and the two positions
    // below can't be confused.
    const Vector3 midGlide = CameraAt();
    harness.PressStart();
    harness.Frame();

    EXPECT_EQ(harness.Stage(), EGameStage::Play);
    EXPECT_EQ(CameraAt(), midGlide) << "the glide stopped where it was";
    // The entity's position jumps in the same frame, while the view still stands where the glide
    // left it.
    EXPECT_EQ(harness.Camera().Get<PositionComponent>().Value, SmallLevel::LevelStart);

    harness.Frame();
    EXPECT_TRUE(Vector3::Approximately(CameraAt(), SmallLevel::LevelStart, 1e-4f))
        << "the position sync takes over on the next frame";

    // A glide still running would end in this time and could start the level a second time.
    harness.Seconds(SmallLevel::OverviewDuration);  // past where the glide would have ended
    EXPECT_EQ(harness.Analytics.Sent, (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(harness.OpenedWindows, (std::vector<std::string>{"GetType"}));
}

TEST_F(LevelStartTest, ASecondStartRequestChangesNothing) {
    harness.StartPlaying();
    // An offset unlike the level's serves as a marker: setting up the following again would write
    // SmallLevel::FollowingOffset over it.
    harness.Camera().Get<FollowingComponent>().OffsetPosition = {1.0f, 2.0f, -7.0f};
    harness.RequestStage(EGameStage::Pause);
    harness.Frame();

    harness.PressStart();
    harness.Frame();

    EXPECT_EQ(harness.Stage(), EGameStage::Pause) << "no second Play";
    EXPECT_EQ(harness.Camera().Get<FollowingComponent>().OffsetPosition,
              (Vector3{1.0f, 2.0f, -7.0f}));
    EXPECT_EQ(harness.Analytics.Sent.size(), 1U);
    EXPECT_FALSE(harness.Camera().Has<CameraInitFollowingEventComponent>());
}

TEST_F(LevelStartTest, TheCameraCoversAFixedShareOfTheWayToTheFigureEachFrame) {
    harness.StartPlaying();
    level.Figure.Object->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    const Vector3 before = harness.Camera().Get<PositionComponent>().Value;
    harness.Frame();

    const Vector3 target{2.0f, 3.0f, SmallLevel::FollowingOffset.z};
    const float t = View().GetSmoothness();
    // The share is used as it is, without frame time: with a smoothness of 0.1, one frame would
    // cover a tenth of the remaining way.
    const Vector3 expected = before + (target - before) * t;
    EXPECT_TRUE(
        Vector3::Approximately(harness.Camera().Get<PositionComponent>().Value, expected, 1e-5f));
}

TEST_F(LevelStartTest, DuringThePauseTheCameraKeepsEasingTowardsTheFigure) {
    harness.StartPlaying();
    harness.RequestStage(EGameStage::Pause);
    harness.Frame();
    level.Figure.Object->GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    // Read after the figure has moved but before the next frame, so any growth in x comes from the
    // five paused frames.
    const float before = harness.Camera().Get<PositionComponent>().Value.x;
    harness.Frames(5);
    EXPECT_GT(harness.Camera().Get<PositionComponent>().Value.x, before);
}

TEST_F(LevelStartTest, TheEyesLookAtTheCameraInPlayAndAfterAWinButNotAfterALoss) {
    const auto looksAtCamera = [&](const engine::Transform& eye) {
        const Vector3 toCamera = (CameraAt() - eye.Position()).Normalized();
        // A cosine above 0.9999 allows an error of about 0.8 degrees.
        return Vector3::Dot(eye.Forward(), toCamera) > 0.9999f;
    };
    harness.StartPlaying();
    EXPECT_TRUE(looksAtCamera(*level.Figure.Eye1));
    EXPECT_TRUE(looksAtCamera(*level.Figure.Eye2));

    // Set outright: a requested win would move the figure and the camera under the eyes.
    harness.ForceStage(EGameStage::Complete);
    // Clears the aim left from play; otherwise the check would pass even if nothing turned the
    // eye.
    level.Figure.Eye1->SetRotation(Quaternion::Identity());
    harness.Frame();
    EXPECT_TRUE(looksAtCamera(*level.Figure.Eye1)) << "still turning after a win";

    harness.ForceStage(EGameStage::Lose);
    // Turned away again, so that the eye can only keep this rotation if no system turns it in the
    // next frame.
    level.Figure.Eye1->SetRotation(Quaternion::Identity());
    harness.Frame();
    EXPECT_TRUE(Quaternion::Approximately(level.Figure.Eye1->Rotation(), Quaternion::Identity()))
        << "the eyes stop after a loss";
}

}  // namespace
}  // namespace game
