// How a level ends: the tower and death-zone triggers (real physics, layer "Ragdoll" only), the
// win sequence on the touched tower, the loss, only the first outcome opening a window, and
// nothing at all once the player has left the attempt.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/gameplay/LevelEndSystem.h"
#include "game/gameplay/LinkedView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Windows = std::vector<std::string>;

// These tests bring a level to its end in two ways: by placing a body inside a trigger box and
// stepping frames until physics reports it, or by requesting the stage directly, which leaves the
// triggers out. The stage, the list of opened windows and the components on the figure, the camera
// and the ropes then show what the level end did. The window list begins with GetType, opened as
// play starts, so an outcome shows as a second entry.
class LevelEndTest : public ::testing::Test {
protected:
    /// Puts the figure (or any object) inside a trigger box: the next physics step reports it.
    static void Into(engine::GameObject& object, const engine::BoxCollider& trigger) {
        // Adding the local centre gives the middle of the box in the world only while the
        // trigger's object is neither rotated nor scaled.
        object.GetTransform().SetPosition(trigger.GetTransform().Position() + trigger.Center());
    }
    CameraView& Camera() const {
        return LinkedView<CameraView>(harness.Camera().Get<LinkComponent>());
    }
    // The win sequence puts the ImpactComponent on the figure, so its absence shows that no win
    // was carried out.
    bool Rewarded() const { return harness.Figure().Has<ImpactComponent>(); }

    fixtures::GameplayHarness harness;
    fixtures::SmallLevel level{harness};
};

TEST_F(LevelEndTest, TheFigureEnteringTheTowerWinsAndOtherLayersAreIgnored) {
    engine::GameObject& crate = level.Build.Object("Crate", {0.0f, 10.0f, 0.0f});
    // Kinematic, so gravity does not pull the crate out of the trigger during the frames that
    // follow. Its layer is left at the default, which is the point of the test.
    crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    crate.AddComponent<engine::BoxCollider>();
    harness.StartPlaying();

    Into(crate, *level.Tower.Trigger);
    // One frame more than the figure needs below, so a crate that did count would have been
    // noticed.
    harness.Frames(3);
    Into(crate, *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>());
    harness.Frames(3);
    EXPECT_EQ(harness.Stage(), EGameStage::Play) << "a crate on the Default layer";
    EXPECT_TRUE(harness.Camera().Has<FollowingComponent>());

    Into(*level.Figure.Object, *level.Tower.Trigger);
    harness.Frames(2);
    EXPECT_EQ(harness.Stage(), EGameStage::Complete);
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "LevelComplete"}));
}

TEST_F(LevelEndTest, TheDeathZoneLosesAndTheCameraStopsWhereItIs) {
    harness.StartPlaying();
    engine::BoxCollider& zone =
        *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>();
    Into(*level.Figure.Object, zone);
    harness.Frames(2);

    EXPECT_EQ(harness.Stage(), EGameStage::Lose);
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "GameOver"}));
    EXPECT_FALSE(harness.Camera().Has<FollowingComponent>());
    EXPECT_TRUE(harness.Camera().Has<InTweenComponent>());
    EXPECT_FALSE(Rewarded());

    // The figure is then moved far away, so a camera that still followed it would leave this spot
    // within the ten frames.
    const Vector3 stopped = Camera().Transform().Position();
    level.Figure.Object->GetTransform().SetPosition({5.0f, -40.0f, 0.0f});
    harness.Frames(10);
    EXPECT_EQ(Camera().Transform().Position(), stopped) << "neither following nor the sync";
}

TEST_F(LevelEndTest, AWinLetsEveryRopeGoAndCarriesTheFigureOntoTheTower) {
    // The body starts out dynamic and constrained so that the win has something to change:
    // afterwards it must be kinematic and free of constraints. Gravity is off so that the figure
    // stays at the start point recorded below.
    level.Figure.Body->SetIsKinematic(false);
    level.Figure.Body->SetUseGravity(false);
    level.Figure.Body->SetConstraints(engine::ERigidbodyConstraints::FreezePositionZ);
    level.Rope.Joint->SetSpring(0.0f);  // a slack rope: the figure floats where it is
    level.Rope.Joint->SetDamper(0.0f);
    harness.StartPlaying();
    // All the starting points are read before the win, since the sequence moves the figure, its
    // followed point and the camera.
    const Vector3 before = level.Figure.Object->GetTransform().Position();
    const Vector3 followPoint = level.Figure.Offset->Position();
    const Vector3 cameraBefore = Camera().Transform().Position();
    const Vector3 band = level.Band->Transform().Position();

    harness.RequestStage(EGameStage::Complete);  // as the tower's trigger does
    harness.Frame();

    const kit::ecs::Entity rope = level.Rope.View->GetEntity();
    ASSERT_TRUE(rope.Has<CuttedRopeComponent>()) << "cut at its band";
    // Both of these points lie on the band, so the rope is cut right where it is tied to the
    // figure and not somewhere along its length.
    EXPECT_EQ(rope.Get<CuttedRopeComponent>().Point2, band);
    EXPECT_EQ(rope.Get<CuttedRopeComponent>().Point4, band);
    // The joint's object is switched off, so the rope no longer pulls on the figure while it is
    // carried to the tower.
    EXPECT_FALSE(level.Rope.Joint->GetGameObject().ActiveSelf());
    EXPECT_FALSE(level.Tower.Trigger->IsEnabled());
    EXPECT_EQ(harness.Figure().Get<ImpactComponent>().Value, 500);
    EXPECT_EQ(level.Figure.Body->Constraints(), engine::ERigidbodyConstraints::None);
    EXPECT_TRUE(level.Figure.Animator->IsEnabled());
    EXPECT_TRUE(level.Figure.Body->IsKinematic());
    EXPECT_TRUE(harness.Camera().Has<InTweenComponent>());
    EXPECT_TRUE(level.Tower.Rain.front()->ActiveSelf()) << "the celebration shows";
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "LevelComplete"}));

    harness.Seconds(2.5f);  // past the figure's 1.5 s and the camera's zoom
    // The middle of the tower's top: trigger at (20, -5, 0), box centre 0.5 and height 1.
    const Vector3 landing{20.0f, -5.0f, 0.0f};
    EXPECT_TRUE(
        Vector3::Approximately(level.Figure.Object->GetTransform().Position(), landing, 1e-4f));
    // Compared as rotations with a tolerance, since the figure arrives through a tween and Euler
    // angles convert with rounding.
    EXPECT_TRUE(Quaternion::Approximately(level.Figure.Object->GetTransform().Rotation(),
                                          Quaternion::Euler(-30.0f, 180.0f, 0.0f)));
    // The camera zooms to the followed point as it is once the figure has been carried there.
    const Vector3 carried = followPoint + (landing - before);
    const Vector3 zoom = level.Tower.Zoom->LocalPosition();
    // Only x and y take the zoom's offset from the followed point. The camera keeps its own z, so
    // that value is compared with the one from before the win.
    EXPECT_TRUE(Vector3::Approximately(Camera().Transform().Position(),
                                       {zoom.x + carried.x, zoom.y + carried.y, cameraBefore.z},
                                       1e-4f));
}

TEST_F(LevelEndTest, AFigureThatBrushesTheTriggersEdgeLandsInTheMiddleOfTheCap) {
    // A box that is off the trigger object's centre, as scene data may place it.
    fixtures::TowerParts tower =
        level.Build.Tower("OffCentre", {-20.0f, -8.0f, 0.0f}, {0.4f, 0.5f, 0.3f});
    harness.StartPlaying();
    // The middle of the box: (-20, -8, 0) + (0.4, 0.5, 0.3) = (-19.6, -7.5, 0.3).
    const Vector3 box = tower.Trigger->GetTransform().Position() + tower.Trigger->Center();
    // Well off the middle in both x and z, so landing where the figure touched would not pass for
    // landing in the centre.
    level.Figure.Object->GetTransform().SetPosition(box + Vector3{0.9f, 0.0f, -0.9f});
    harness.Frames(2);
    ASSERT_EQ(harness.Stage(), EGameStage::Complete);
    harness.Seconds(2.0f);

    // x and z come from the middle of the box, not from the trigger object or the figure. y is the
    // bottom of the box: -7.5 less half its height of 1 gives -8.
    EXPECT_TRUE(Vector3::Approximately(level.Figure.Object->GetTransform().Position(),
                                       {-19.6f, -8.0f, 0.3f}, 1e-4f));
}

// The stage follows the latest request, while the level end acts on the first outcome alone. The
// two therefore disagree here: the stage says Complete, but the window is the one for the loss,
// the rope still hangs and the tower's trigger stays on.
TEST_F(LevelEndTest, OnlyTheFirstOutcomeOpensAWindow) {
    harness.StartPlaying();
    harness.RequestStage(EGameStage::Lose);
    harness.Frame();
    harness.RequestStage(EGameStage::Complete);  // the figure bounces onto a tower after all
    harness.Frame();

    EXPECT_EQ(harness.Stage(), EGameStage::Complete);
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "GameOver"}));
    EXPECT_FALSE(Rewarded()) << "no win sequence";
    EXPECT_TRUE(level.Rope.View->GetEntity().Has<RopeComponent>());
    EXPECT_TRUE(level.Tower.Trigger->IsEnabled());
}

// The same rule in the other order and through the real triggers: the death zone still moves the
// stage to Lose, but the win keeps its window and its reward.
TEST_F(LevelEndTest, AFallAfterAWinChangesTheStageButOpensNoWindow) {
    harness.StartPlaying();
    Into(*level.Figure.Object, *level.Tower.Trigger);
    harness.Frames(2);
    ASSERT_EQ(harness.Stage(), EGameStage::Complete);

    Into(*level.Figure.Object,
         *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>());
    harness.Frames(2);

    EXPECT_EQ(harness.Stage(), EGameStage::Lose);
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "LevelComplete"}));
    EXPECT_EQ(harness.Figure().Get<ImpactComponent>().Value, 500) << "the reward stays";
}

TEST_F(LevelEndTest, PauseAndPlayRequestsReachTheLevelEndAndChangeNothing) {
    harness.StartPlaying();
    harness.RequestStage(EGameStage::Pause);
    harness.Frame();
    harness.RequestStage(EGameStage::Play);
    harness.Frame();
    // Pause and Play must not use up the one outcome the level end handles. The loss requested
    // below still has to open its window.
    EXPECT_FALSE(harness.Resolve<LevelEndSystem>().IsDisabled());
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType"}));

    harness.RequestStage(EGameStage::Lose);
    harness.Frame();
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType", "GameOver"}));
}

// Two towers, the figure enters one of them (0: the first in the scene, 1: the last).
class TwoTowersTest : public LevelEndTest, public ::testing::WithParamInterface<int> {
protected:
    // Initialised after the base fixture, and so after the harness and the first tower, but before
    // the test body runs, so both towers stand when play starts.
    fixtures::TowerParts other = level.Build.Tower("Tower2", {-20.0f, -8.0f, 0.0f});
};

TEST_P(TwoTowersTest, TheWinLandsAndCelebratesOnTheTouchedTower) {
    fixtures::TowerParts& touched = GetParam() == 0 ? level.Tower : other;
    fixtures::TowerParts& untouched = GetParam() == 0 ? other : level.Tower;
    harness.StartPlaying();
    const Vector3 before = level.Figure.Object->GetTransform().Position();
    const Vector3 followPoint = level.Figure.Offset->Position();
    const float cameraZ = Camera().Transform().Position().z;
    Into(*level.Figure.Object, *touched.Trigger);
    harness.Frames(2);
    ASSERT_EQ(harness.Stage(), EGameStage::Complete);
    harness.Seconds(2.0f);

    // The trigger's box rests on its object's position, centre 0.5 up and height 1, so that
    // position is already the middle of the cap.
    const Vector3 cap = touched.Trigger->GetTransform().Position();
    EXPECT_TRUE(Vector3::Approximately(level.Figure.Object->GetTransform().Position(), cap, 1e-4f));
    EXPECT_TRUE(touched.Rain.front()->ActiveSelf());
    EXPECT_FALSE(untouched.Rain.front()->ActiveSelf());
    EXPECT_FALSE(touched.Trigger->IsEnabled());
    EXPECT_TRUE(untouched.Trigger->IsEnabled()) << "the other tower stays live";
    const Vector3 zoom = touched.Zoom->LocalPosition();
    // The followed point is expected to shift by as much as the figure does on its way from the
    // start to the cap.
    const Vector3 carried = followPoint + (cap - before);
    EXPECT_TRUE(Vector3::Approximately(Camera().Transform().Position(),
                                       {zoom.x + carried.x, zoom.y + carried.y, cameraZ}, 1e-3f));

    Into(*level.Figure.Object, *untouched.Trigger);  // bouncing on to the other tower
    harness.Frames(2);
    EXPECT_FALSE(untouched.Rain.front()->ActiveSelf()) << "no second celebration";
}

INSTANTIATE_TEST_SUITE_P(EitherTower, TwoTowersTest, ::testing::Values(0, 1));

TEST_F(LevelEndTest, AnAttemptThePlayerHasLeftNeitherWinsNorLoses) {
    harness.StartPlaying();
    // Comes before the request, as the attempt must already count as left when the triggers and
    // the level end next run.
    LevelAttempt::Leave(harness.World());
    harness.RequestStage(EGameStage::Start);  // the restart's request, as the pause menu makes it
    harness.Frame();

    // Both triggers are tried in turn, and the stage must stay at Start each time, so neither of
    // them may ask for an outcome any more.
    Into(*level.Figure.Object,
         *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>());
    harness.Frames(3);
    EXPECT_EQ(harness.Stage(), EGameStage::Start);
    EXPECT_TRUE(harness.Camera().Has<FollowingComponent>()) << "the camera is not stopped";
    Into(*level.Figure.Object, *level.Tower.Trigger);
    harness.Frames(3);
    EXPECT_EQ(harness.Stage(), EGameStage::Start);

    // This request goes around the triggers, so it checks that the level end itself also ignores
    // outcomes once the attempt has been left.
    harness.RequestStage(EGameStage::Lose);  // an outcome asked for by anything else
    harness.Frame();
    EXPECT_EQ(harness.OpenedWindows, (Windows{"GetType"}));
    EXPECT_FALSE(Rewarded());
    EXPECT_TRUE(level.Tower.Trigger->IsEnabled());
}

}  // namespace
}  // namespace game
