// The sounds of play in a running level: a player's cut snaps once per rope, a free rope hooking
// the figure is heard, the outcome plays the fanfare or the thud once, and the ropes that let go
// at the win are silent. A level without audio plays as before.

#include "game/composition/LevelSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/screens/level/LevelCompleteWindow.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"
#include "tests/game/services/fixtures/RecordingAudio.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using fixtures::SmallLevel;
using Calls = std::vector<std::string>;

class LevelSoundsTest : public ::testing::Test {
protected:
    LevelSoundsTest() {
        harness.Project.Bind<IKoAudio>().FromInstance(static_cast<IKoAudio&>(audio));
        harness.Project.BindInterfacesAndSelfTo<LevelSounds>().AsSingle().Eager();
    }

    Vector2 ScreenOf(Vector2 world) const {
        const engine::Camera& camera =
            LinkedView<CameraView>(harness.Camera().Get<LinkComponent>()).GetCamera();
        const Vector3 screen =
            camera.WorldToScreenPoint({world.x, world.y, SmallLevel::PlaneZ - 0.05f});
        return {screen.x, screen.y};
    }
    /// A stroke from a to b over a few frames, each step well under the cutter's limit.
    void Stroke(Vector2 a, Vector2 b) {
        harness.PointerDown(ScreenOf(a));
        harness.Frame();
        constexpr int Steps = 4;
        for (int i = 1; i <= Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            harness.PointerMove(ScreenOf({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
            harness.Frame();
        }
        harness.PointerUp(ScreenOf(b));
        harness.Frame();
    }
    static void Into(engine::GameObject& object, const engine::BoxCollider& trigger) {
        object.GetTransform().SetPosition(trigger.GetTransform().Position() + trigger.Center());
    }
    engine::BoxCollider& Zone() const {
        return *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>();
    }

    fixtures::RecordingAudio audio;
    fixtures::GameplayHarness harness{SNIPFALL_ASSETS};
    SmallLevel level{harness};
};

TEST_F(LevelSoundsTest, SettingUpAndStartingALevelIsSilent) {
    harness.StartPlaying();
    harness.Frames(10);
    EXPECT_TRUE(audio.Calls.empty()) << "the first frame's joins are no hooks";
}

TEST_F(LevelSoundsTest, AStrokeAcrossTwoRopesSnapsOncePerRopeAndOnlyOnce) {
    fixtures::RopeParts second = level.Build.Rope("Rope2", {1.0f, 4.0f, 0.0f});
    level.Build.Band(level.Figure, "Band2", {0.3f, 0.5f, 0.0f}, second.View);
    harness.StartPlaying();

    Stroke({-0.6f, 2.0f}, {1.0f, 2.0f});
    ASSERT_FALSE(level.Rope.View->GetEntity().Has<RopeComponent>());
    ASSERT_FALSE(second.View->GetEntity().Has<RopeComponent>());
    EXPECT_EQ(audio.Calls, (Calls{"fx:RopeSnap", "fx:RopeSnap"}));

    Stroke({1.0f, 2.5f}, {-0.6f, 2.5f});  // over what is left of them
    EXPECT_EQ(audio.Count("fx:RopeSnap"), 2);
}

TEST_F(LevelSoundsTest, AStrokeThatMissesIsSilent) {
    harness.StartPlaying();
    Stroke({1.0f, 2.0f}, {2.5f, 2.0f});
    EXPECT_TRUE(level.Rope.View->GetEntity().Has<RopeComponent>());
    EXPECT_TRUE(audio.Calls.empty());
}

TEST_F(LevelSoundsTest, AFreeRopeHookingTheFigureIsHeardOnce) {
    fixtures::RopeParts free = level.Build.Rope("Free", {2.0f, 0.5f, 0.0f});
    free.View->SetHookRadius(1.0f);
    harness.StartPlaying();
    EXPECT_TRUE(audio.Calls.empty());

    free.View->SetHookRadius(2.0f);
    harness.Frames(5);
    ASSERT_TRUE(free.View->GetEntity().Has<IsConnectedComponent>());
    EXPECT_EQ(audio.Calls, (Calls{"fx:RopeHook"}));

    Stroke({1.0f, 0.0f}, {1.0f, 1.0f});  // the hooked rope snaps like any other
    EXPECT_EQ(audio.Calls, (Calls{"fx:RopeHook", "fx:RopeSnap"}));
}

TEST_F(LevelSoundsTest, AWinPlaysTheFanfareOnceAndItsLetGoIsSilent) {
    harness.StartPlaying();
    ASSERT_TRUE(level.Rope.View->GetEntity().Has<RopeComponent>());
    Into(*level.Figure.Object, *level.Tower.Trigger);
    harness.Frames(2);
    ASSERT_EQ(harness.Stage(), EGameStage::Complete);
    EXPECT_FALSE(level.Rope.View->GetEntity().Has<RopeComponent>()) << "the win let it go";

    Into(*level.Figure.Object, Zone());  // a later fall opens nothing and is not heard
    harness.Frames(30);
    EXPECT_EQ(audio.Calls, (Calls{"fx:Win"}));
}

TEST_F(LevelSoundsTest, AFallIntoTheDeathZonePlaysTheThudOnce) {
    harness.StartPlaying();
    Into(*level.Figure.Object, Zone());
    harness.Frames(30);
    ASSERT_EQ(harness.Stage(), EGameStage::Lose);
    EXPECT_EQ(audio.Calls, (Calls{"fx:Lose"}));
}

struct RequestCase {
    const char* Name;
    SignalOpenWindow Request;
    const char* Clip;  // null: no sound
};

TEST(LevelSoundsClipTest, OnlyTheTwoOutcomeWindowsSound) {
    const RequestCase cases[] = {
        {"win_by_name", SignalOpenWindow(std::string("LevelComplete")), "Win"},
        {"loss_by_name", SignalOpenWindow(std::string("GameOver")), "Lose"},
        {"win_by_type", SignalOpenWindow(WindowType::Of<LevelCompleteWindow>()), "Win"},
        {"hud", SignalOpenWindow(std::string("GetType")), nullptr},
        {"pause_menu", SignalOpenWindow(WindowType::Of<InGameMenuWindow>()), nullptr},
        {"near_name", SignalOpenWindow(std::string("levelcomplete")), nullptr},
    };
    for (const RequestCase& c : cases) {
        const std::optional<std::string> clip = LevelSounds::ClipFor(c.Request);
        if (c.Clip == nullptr) {
            EXPECT_FALSE(clip.has_value()) << c.Name;
        } else {
            EXPECT_EQ(clip.value_or("none"), c.Clip) << c.Name;
        }
    }
}

// The gameplay's own tests run without audio; this one checks the same level once more with the
// sound listener but no audio service in the scope.
TEST(LevelSoundsSilentTest, ALevelWithoutAudioCutsAndWinsAsBefore) {
    fixtures::GameplayHarness harness{SNIPFALL_ASSETS};
    harness.Project.BindInterfacesAndSelfTo<LevelSounds>().AsSingle().Eager();
    SmallLevel level{harness};
    harness.StartPlaying();
    level.Rope.View->TryToCut({-1.0f, 2.0f}, {1.0f, 2.0f});
    level.Figure.Object->GetTransform().SetPosition(level.Tower.Trigger->GetTransform().Position() +
                                                    level.Tower.Trigger->Center());
    harness.Frames(3);
    EXPECT_EQ(harness.Stage(), EGameStage::Complete);
}

}  // namespace
}  // namespace game
