// Strokes as the finger draws them: each one is cut along the chords from frame to frame however
// long they are, at 60 and at 30 frames a second, and a stroke ends wherever the finger's path
// jumps (a new press, a frame off the cutting plane, a pause); the trail is broken at the same
// places and nowhere else.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/CutterView.h"
#include "game/gameplay/LinkedView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using fixtures::SmallLevel;

constexpr float PlaneFace = SmallLevel::PlaneZ - 0.05f;

enum class EStep {
    Down,
    Move,
    Up,
    /// The finger moves while the ray misses the plane, then the plane is back.
    MoveOffThePlane,
    /// The level pauses, the finger moves meanwhile, then play resumes.
    MoveDuringAPause,
};

struct Step {
    EStep Kind;
    float X;
    float Y;
};

struct StrokeCase {
    const char* Name;
    float Dt;
    std::vector<Step> Steps;
    /// Left (x = -1.5), middle (x = 0) and right (x = 1.5) rope, all from y 0.5 to 4.
    std::array<bool, 3> Cut;
    /// Pieces the trail was drawn in.
    int TrailStrokes;
};

constexpr float Sixty = 1.0f / 60.0f;
constexpr float Thirty = 1.0f / 30.0f;

class CutterStrokeTest : public ::testing::Test {
protected:
    CutterStrokeTest() {
        ropes[0] = level.Build.Rope("RopeLeft", {-1.5f, 4.0f, 0.0f});
        level.Build.Band(level.Figure, "BandLeft", {-1.5f, 0.5f, 0.0f}, ropes[0].View);
        ropes[1] = level.Rope;
        ropes[2] = level.Build.Rope("RopeRight", {1.5f, 4.0f, 0.0f});
        level.Build.Band(level.Figure, "BandRight", {1.5f, 0.5f, 0.0f}, ropes[2].View);
    }

    Vector2 ScreenOf(float x, float y) const {
        const engine::Camera& camera =
            LinkedView<CameraView>(harness.Camera().Get<LinkComponent>()).GetCamera();
        const Vector3 screen = camera.WorldToScreenPoint({x, y, PlaneFace});
        return {screen.x, screen.y};
    }
    engine::TrailRenderer& Trail() const {
        return *LinkedView<CutterView>(harness.Cutter().Get<LinkComponent>()).GetTrailRenderer();
    }
    // Inactive objects are not found again, so the plane is remembered while it is away.
    void SetPlane(bool on) {
        if (!on) {
            for (engine::BoxCollider* box :
                 harness.Runtime.FindObjectsOfType<engine::BoxCollider>()) {
                if (box->GetGameObject().Layer() == engine::Layers::RopeRaycastPlane) {
                    _plane.push_back(&box->GetGameObject());
                }
            }
        }
        for (engine::GameObject* plane : _plane) {
            plane->SetActive(on);
        }
        if (on) {
            _plane.clear();
        }
    }
    // A frame as the game runs it: the systems, then the renderer ages the trail and samples it.
    void Frame(float dt) {
        harness.Frame(dt);
        Trail().Advance(dt);
    }
    void Play(const Step& step, float dt) {
        const Vector2 at = ScreenOf(step.X, step.Y);
        switch (step.Kind) {
            case EStep::Down:
                harness.PointerDown(at);
                break;
            case EStep::Move:
                harness.PointerMove(at);
                break;
            case EStep::Up:
                harness.PointerUp(at);
                break;
            case EStep::MoveOffThePlane:
                SetPlane(false);
                harness.PointerMove(at);
                Frame(dt);
                SetPlane(true);
                return;
            case EStep::MoveDuringAPause:
                harness.RequestStage(EGameStage::Pause);
                Frame(dt);
                harness.PointerMove(at);
                Frame(dt);
                harness.RequestStage(EGameStage::Play);
                break;
        }
        Frame(dt);
    }
    int TrailStrokes() const {
        const auto& samples = Trail().Samples();
        int strokes = samples.empty() ? 0 : 1;
        for (const engine::TrailRenderer::Sample& s : samples) {
            strokes += s.StartsStroke ? 1 : 0;
        }
        return strokes;
    }

    fixtures::GameplayHarness harness;
    SmallLevel level{harness};
    std::array<fixtures::RopeParts, 3> ropes;

private:
    std::vector<engine::GameObject*> _plane;
};

class StrokeTableTest : public CutterStrokeTest,
                        public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTableTest, CutsWhatThePathCrossesAndNothingAcrossAJump) {
    const StrokeCase& c = GetParam();
    harness.StartPlaying();
    harness.SettleCamera();
    Trail().Clear();
    for (const Step& step : c.Steps) {
        Play(step, c.Dt);
    }
    for (std::size_t i = 0; i < ropes.size(); ++i) {
        EXPECT_EQ(!ropes[i].View->GetEntity().Has<RopeComponent>(), c.Cut[i]) << "rope " << i;
    }
    EXPECT_EQ(TrailStrokes(), c.TrailStrokes);
}

using enum EStep;

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTableTest,
    ::testing::Values(
        // 3.6 and 2.4 units a frame: every rope on the way.
        StrokeCase{"flick_across_three_in_three_frames",
                   Sixty,
                   {{Down, -3.0f, 2.5f}, {Move, 0.6f, 2.5f}, {Move, 3.0f, 2.5f}, {Up, 3.0f, 2.5f}},
                   {true, true, true},
                   1},
        // An ordinary swipe of 1.2 units a frame at 60 frames a second covers 2.4 at 30.
        StrokeCase{"swipe_at_thirty_frames_a_second",
                   Thirty,
                   {{Down, -3.0f, 3.0f},
                    {Move, -0.6f, 3.0f},
                    {Move, 1.8f, 3.0f},
                    {Move, 4.2f, 3.0f},
                    {Up, 4.2f, 3.0f}},
                   {true, true, true},
                   1},
        StrokeCase{"slow_stroke_over_the_middle",
                   Sixty,
                   {{Down, -0.6f, 3.0f}, {Move, -0.2f, 3.0f}, {Move, 0.2f, 3.0f}},
                   {false, true, false},
                   1},
        // The press lands 0.8 from where the last stroke ended, on the other side of a rope.
        StrokeCase{"tap_after_a_stroke",
                   Sixty,
                   {{Down, -0.8f, 3.0f},
                    {Move, -0.4f, 3.0f},
                    {Up, -0.4f, 3.0f},
                    {Down, 0.4f, 3.0f},
                    {Move, 0.4f, 3.0f},
                    {Up, 0.4f, 3.0f}},
                   {false, false, false},
                   2},
        StrokeCase{"leaves_the_plane_and_comes_back",
                   Sixty,
                   {{Down, -0.8f, 3.0f},
                    {Move, -0.4f, 3.0f},
                    {MoveOffThePlane, 0.0f, 3.0f},
                    {Move, 0.4f, 3.0f},
                    {Move, 0.8f, 3.0f}},
                   {false, false, false},
                   2},
        StrokeCase{"moves_during_a_pause",
                   Sixty,
                   {{Down, -0.8f, 3.0f},
                    {Move, -0.4f, 3.0f},
                    {MoveDuringAPause, 0.4f, 3.0f},
                    {Move, 0.8f, 3.0f}},
                   {false, false, false},
                   2},
        // The finger was let go beyond the rope: the way to there is part of the stroke.
        StrokeCase{"released_past_a_rope",
                   Sixty,
                   {{Down, -0.8f, 3.0f}, {Move, -0.4f, 3.0f}, {Up, 0.4f, 3.0f}},
                   {false, true, false},
                   1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CutterStrokeTest, ThePrimaryPointerPressedAgainStartsANewStrokeWithoutATouchpadEvent) {
    harness.StartPlaying();
    harness.SettleCamera();
    Trail().Clear();
    harness.PointerDown(ScreenOf(-0.8f, 3.0f));
    Frame(Sixty);
    // The pointer goes up and down again in one frame where the touchpad heard neither (a new
    // finger took the primary pointer): the two ends are not joined.
    harness.Pointer.InjectPointer(engine::EPointerAction::Up, ScreenOf(-0.8f, 3.0f));
    harness.Pointer.InjectPointer(engine::EPointerAction::Down, ScreenOf(0.4f, 3.0f));
    Frame(Sixty);

    EXPECT_TRUE(ropes[1].View->GetEntity().Has<RopeComponent>());
    EXPECT_EQ(TrailStrokes(), 2);
}

}  // namespace
}  // namespace game
