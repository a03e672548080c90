/*
 * Exercises line and trail components and the batch that turns them into vertices, index ranges
 * and indices, without creating a renderer. One fixture supplies a runtime with a single scene; a
 * second builds on it, adding an object with a trail that the tests move and advance by hand, so
 * that sample counts and ages can be predicted. Components are configured first, then handed to a
 * batch, and the assertions read the batch's arrays.
 */
#include <gtest/gtest.h>

#include "engine/render/LineBatch.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

class LinesTest : public testing::Test {
protected:
    GameObject& Make(const char* name) { return runtime.CreateGameObject(name); }

    SceneRuntime runtime;
    // Initialized after the runtime declared above it, because its initializer calls into that
    // runtime.
    Scene& scene = runtime.CreateScene("Level");
};

TEST_F(LinesTest, LinePointsAreCheckedAndPlacedInTheirSpace) {
    GameObject& o = Make("Rope");
    // The offset of 10 on x makes local and world results differ: the local point (1, 2, 3)
    // becomes (11, 2, 3) once world space is switched off.
    o.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    LineRenderer& line = o.AddComponent<LineRenderer>();
    EXPECT_EQ(line.PositionCount(), 2);
    line.SetPosition(1, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(line.GetPosition(1), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line.WorldPosition(1), Vector3(1.0f, 2.0f, 3.0f)) << "world space by default";
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.WorldPosition(1), Vector3(11.0f, 2.0f, 3.0f));
    try {
        // Index 2 is the first one past the end of a two-point line. The try block is used instead
        // of EXPECT_THROW because the message, with object name and count, is checked as well.
        line.SetPosition(2, Vector3::Zero());
        FAIL() << "no point 2 on a two-point line";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("\"Rope\" has 2 points"), std::string::npos)
            << e.what();
    }
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
    EXPECT_THROW(line.SetPositionCount(-1), std::invalid_argument);
}

TEST_F(LinesTest, BatchBuildsOneBandPerLineAndSkipsEmptyOnes) {
    LineRenderer& rope = Make("Rope").AddComponent<LineRenderer>();
    rope.SetPosition(0, {0.0f, 0.0f, 0.0f});
    rope.SetPosition(1, {0.0f, 4.0f, 0.0f});
    rope.SetStartWidth(0.1f);
    rope.SetEndWidth(0.3f);
    rope.SetStartColor(Color::Red());
    rope.SetEndColor(Color::Blue());
    GameObject& cut = Make("Cut");
    cut.SetLayer(8);
    LineRenderer& piece = cut.AddComponent<LineRenderer>();  // both points at the origin
    LineRenderer& bent = Make("Bent").AddComponent<LineRenderer>();
    // Three points give six vertices and two segments, and each segment takes two triangles, so
    // this line needs 12 indices. They start at 6, right after the single segment of the rope.
    bent.SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    bent.SetShading(ELineShading::Flat);

    LineBatch batch;
    batch.AddLine(rope);
    batch.AddLine(piece);
    batch.AddLine(bent);
    ASSERT_EQ(batch.Ranges().size(), 2u) << "a zero-length line adds nothing";
    EXPECT_EQ(batch.Vertices().size(), 2u * 2 + 3u * 2) << "two vertices per point";
    EXPECT_EQ(batch.Ranges()[0].indexCount, 6u);
    EXPECT_EQ(batch.Ranges()[1].indexCount, 12u);
    EXPECT_EQ(batch.Ranges()[1].firstIndex, 6u);

    const auto& v = batch.Vertices();
    EXPECT_EQ(v[0].side, -1.0f);
    EXPECT_EQ(v[1].side, 1.0f);
    EXPECT_FLOAT_EQ(v[0].width, 0.1f);
    EXPECT_FLOAT_EQ(v[2].width, 0.3f);
    EXPECT_FLOAT_EQ(v[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(v[2].color[2], 1.0f);
    EXPECT_EQ(v[0].rope, 1.0f) << "lines are ropes unless told otherwise";
    // The rope fills vertices 0 to 3, so 4 is the first vertex of the bent line and shows its flat
    // shading.
    EXPECT_EQ(v[4].rope, 0.0f);
    // The middle point of the bent line knows both neighbours.
    EXPECT_EQ(v[6].previous[0], 0.0f);
    // Vertex 6 is 4 + 2 * 1, the first of the pair at the middle point (1, 0, 0). Its neighbours
    // are (0, 0, 0) and (1, 1, 0).
    EXPECT_EQ(v[6].next[1], 1.0f);
    for (const std::uint32_t i : batch.Indices()) {
        ASSERT_LT(i, v.size());
    }
}

class TrailTest : public LinesTest {
protected:
    // The base class is complete by now, so Make already has a scene to work with. The trail is
    // added through the mover reference, which is why mover must stay declared before trail.
    TrailTest() : mover(Make("Cutter")), trail(mover.AddComponent<TrailRenderer>()) {
        trail.SetTime(0.625f);  // five steps of 0.125 s, both exact in binary
        trail.SetMinVertexDistance(0.01f);
    }
    void MoveAndAdvance(float x, float dt = 0.125f) {
        // The move comes before the advance, so a sample taken in this step lies at the new
        // position.
        mover.GetTransform().SetPosition({x, 0.0f, 0.0f});
        trail.Advance(dt);
    }

    GameObject& mover;
    TrailRenderer& trail;
};

TEST_F(TrailTest, SamplesWhileEmittingAndForgetsThemAfterTheirTime) {
    for (int i = 0; i < 4; ++i) {
        MoveAndAdvance(static_cast<float>(i));
    }
    ASSERT_EQ(trail.PositionCount(), 4);
    EXPECT_EQ(trail.Samples().front().Position.x, 0.0f);
    // A new sample starts at age 0 in the step that takes it, so after four steps the first has
    // aged three times: 3 * 0.125 = 0.375.
    EXPECT_EQ(trail.Samples().front().Age, 0.375f);
    EXPECT_EQ(trail.Samples().back().Age, 0.0f);

    MoveAndAdvance(3.0f);  // not moved: nothing new
    EXPECT_EQ(trail.PositionCount(), 4);
    // This is the sixth step, which brings the first sample to 5 * 0.125 = 0.625. Reaching the
    // time exactly is enough to drop it.
    MoveAndAdvance(3.0f);  // the first sample reaches the trail's time and goes
    EXPECT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.Samples().front().Position.x, 1.0f);
}

TEST_F(TrailTest, EmittingOffLetsTheTrailFadeAndResumingStartsANewStroke) {
    MoveAndAdvance(0.0f);
    MoveAndAdvance(1.0f);
    trail.SetEmitting(false);
    MoveAndAdvance(5.0f);
    EXPECT_EQ(trail.PositionCount(), 2) << "no samples while not emitting";
    trail.SetEmitting(true);
    MoveAndAdvance(6.0f);
    MoveAndAdvance(7.0f);
    // The oldest sample is 4 * 0.125 = 0.5 old here, still below 0.625, so both strokes are
    // present. Index 2 is the sample at x=6, the first one after emitting resumed.
    ASSERT_EQ(trail.PositionCount(), 4);
    EXPECT_TRUE(trail.Samples()[2].StartsStroke);

    LineBatch batch;
    batch.AddTrail(trail);
    ASSERT_EQ(batch.Ranges().size(), 2u) << "no band across the jump from x=1 to x=6";
    // New samples are drawn with the start colour, older ones blend to the (clear) end colour.
    const auto& v = batch.Vertices();
    EXPECT_FLOAT_EQ(v.back().color[3], 1.0f);
    EXPECT_LT(v.front().color[3], 1.0f);

    // Six steps make 0.75 s, more than the 0.625 s that even the newest sample can last.
    for (int i = 0; i < 6; ++i) {
        trail.SetEmitting(false);
        MoveAndAdvance(7.0f);
    }
    EXPECT_EQ(trail.PositionCount(), 0) << "everything faded after the trail's time";
}

TEST_F(TrailTest, ClearAndDisablingForgetTheSamples) {
    MoveAndAdvance(0.0f);
    MoveAndAdvance(1.0f);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    // Puts a sample back after the clear, so that the zero count below comes from disabling the
    // component.
    MoveAndAdvance(2.0f);
    trail.SetEnabled(false);
    EXPECT_EQ(trail.PositionCount(), 0);
    EXPECT_THROW(trail.SetTime(-1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
