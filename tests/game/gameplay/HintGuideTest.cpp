// The hint's judgement of a run (does it still follow the stored solution, and if not, how far
// back an undo must go) and the ghost's countdown to a stroke's moment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/HintGuide.h"

namespace game {
namespace {

// Three strokes: one rope, then two at once, then one more.
HintPlan Plan() {
    HintPlan plan;
    plan.Level = "Level_9";
    plan.Start = 76;
    // Each stroke lists the frame of its press, the first and last frame of its window, the ropes
    // it cuts, the two ends of its path and its number of steps. Both ends of a window belong to
    // it: a press at 10 or at 110 still follows, one at 9 does not. The cases below rely on these
    // windows.
    plan.Strokes = {
        {20, 10, 30, {"A"}, {-2.0f, 8.0f, -0.25f}, {1.0f, 8.0f, -0.25f}, 4},
        {100, 90, 110, {"B", "C"}, {-1.0f, 9.0f, -0.25f}, {2.0f, 9.0f, -0.25f}, 4},
        {200, 190, 210, {"D"}, {3.0f, 7.0f, -0.25f}, {5.0f, 7.0f, -0.25f}, 5},
    };
    return plan;
}

struct AdviceCase {
    std::string Name;
    // The strokes of the run in the order they were made, each with the frame of its press and the
    // ropes it cut.
    std::vector<MadeStroke> Made;
    int Now;
    // How many of the latest strokes can still be taken back. An undo that would need more becomes
    // a restart.
    int Undoable;
    // After the kind comes the number of strokes that count as followed, which is also the index
    // of the next one to show, and then how many to undo. With three strokes made, {Undo, 1, 2}
    // keeps the first and takes two back.
    HintAdvice Expected;
};

class HintAdviceTest : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(HintAdviceTest, AdvisesTheNextStrokeOrTheWayBackOntoTheSolution) {
    const AdviceCase& c = GetParam();
    EXPECT_EQ(Advise(Plan(), c.Made, c.Now, c.Undoable), c.Expected);
}

using K = EHintAdvice;

// An undo returns to just before the press of the earliest stroke taken back, and the next window
// must still be open there. With A cut at 20 and nothing more by 111, the second window (to 110)
// has gone, but undoing one stroke leads back before 20, where the first window (to 30) is open.
// With D cut at 100 instead of B and C, only the first stroke follows. Both later ones must go,
// which leads back before 100, in time for the second window. If just one can be undone, the
// advice is a restart.
INSTANTIATE_TEST_SUITE_P(
    Runs, HintAdviceTest,
    ::testing::Values(
        AdviceCase{"NothingCutYet", {}, 5, 0, {K::Show, 0, 0}},
        AdviceCase{"FirstWindowGoneByWithNothingToUndo", {}, 31, 3, {K::Restart, 0, 0}},
        AdviceCase{"FirstStrokeMadeOnTime", {{20, {"A"}}}, 50, 1, {K::Show, 1, 0}},
        AdviceCase{"AnywhereInTheWindowFollows", {{10, {"A"}}}, 50, 1, {K::Show, 1, 0}},
        AdviceCase{"SecondWindowGoneBy", {{20, {"A"}}}, 111, 1, {K::Undo, 0, 1}},
        AdviceCase{"SecondWindowGoneByWithoutUndo", {{20, {"A"}}}, 111, 0, {K::Restart, 0, 0}},
        AdviceCase{"WrongRope", {{20, {"B"}}}, 40, 1, {K::Undo, 0, 1}},
        // Taken back to the frame before a press after the window, the run is still late.
        AdviceCase{"RightRopeTooLate", {{35, {"A"}}}, 40, 1, {K::Restart, 0, 0}},
        AdviceCase{"RightRopeTooEarly", {{9, {"A"}}}, 40, 1, {K::Undo, 0, 1}},
        AdviceCase{"TwoRopesOfAStrokeInEitherOrder",
                   {{20, {"A"}}, {100, {"C", "B"}}},
                   120,
                   2,
                   {K::Show, 2, 0}},
        AdviceCase{"HalfOfATwoRopeStroke", {{20, {"A"}}, {100, {"B"}}}, 120, 2, {K::Undo, 1, 1}},
        AdviceCase{"EveryStrokeMade",
                   {{20, {"A"}}, {100, {"B", "C"}}, {205, {"D"}}},
                   300,
                   3,
                   {K::Done, 3, 0}},
        AdviceCase{"OffAtTheSecondAndOnSince",
                   {{20, {"A"}}, {100, {"D"}}, {150, {"B", "C"}}},
                   160,
                   3,
                   {K::Undo, 1, 2}},
        AdviceCase{"OffFurtherBackThanTheUndoReaches",
                   {{20, {"A"}}, {100, {"D"}}, {150, {"B", "C"}}},
                   160,
                   1,
                   {K::Restart, 0, 0}},
        // A stroke pressed after its window: undoing it alone leaves the run late for it, so
        // the one before goes too.
        AdviceCase{"LatePressUndoesTheStrokeBeforeToo",
                   {{20, {"A"}}, {112, {"B", "C"}}},
                   120,
                   2,
                   {K::Undo, 0, 2}},
        AdviceCase{"PressAtTheLastFrameOfTheWindowFollows",
                   {{20, {"A"}}, {110, {"B", "C"}}},
                   150,
                   2,
                   {K::Show, 2, 0}}),
    [](const ::testing::TestParamInfo<AdviceCase>& info) { return info.param.Name; });

// Counting goes from the first stroke and stops at the first that does not match its counterpart
// in the plan, so an empty run gives 0 and later matches do not help. A press at 95 matches the
// stroke planned for 100 because its window starts at 90.
TEST(HintGuideTest, FollowedStrokesCountsTheRunsPrefixOnTheSolution) {
    const HintPlan plan = Plan();
    EXPECT_EQ(FollowedStrokes(plan, {}), 0);
    EXPECT_EQ(FollowedStrokes(plan, {{20, {"A"}}, {95, {"B", "C"}}}), 2);
    EXPECT_EQ(FollowedStrokes(plan, {{20, {"A"}}, {95, {"B", "C", "D"}}}), 1)
        << "a stroke that cuts more than the solution's is off it";
    EXPECT_EQ(FollowedStrokes(plan, {{100, {"B", "C"}}, {20, {"A"}}}), 0) << "order matters";
}

// A narrow window (21 frames) counts down; a wide one (41) pulses without numbers.
HintStroke Narrow() {
    return {100, 90, 110, {"A"}, {}, {}, 4};
}
HintStroke Wide() {
    // The same press frame and steps as the narrow stroke, so that only the width of the window
    // can change the cue.
    return {100, 80, 120, {"A"}, {}, {}, 4};
}

struct CueCase {
    std::string Name;
    bool NarrowWindow;
    int Now;
    EHintCue Cue;
    // The number shown with the ghost, or 0 when there is none.
    int Count;
    // How far along the stroke the drawing is. Step 0 is the press, 4 the last move of a four-step
    // stroke and 5 the lift.
    int Step;
};

class HintCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(HintCueTest, TheGhostWaitsCountsDownAndDrawsAtTheMoment) {
    const CueCase& c = GetParam();
    const HintCueState state = HintCue::At(c.NarrowWindow ? Narrow() : Wide(), c.Now);
    EXPECT_EQ(state.Cue, c.Cue);
    EXPECT_EQ(state.Count, c.Count);
    EXPECT_EQ(state.Step, c.Step);
    // Holds for every cue, not just the countdown: the pulse may be 0 but never reaches 1.
    EXPECT_GE(state.Pulse, 0.0f);
    EXPECT_LT(state.Pulse, 1.0f);
}

// The press is at frame 100 and the count begins 45 frames before it, in three blocks of 15: 55 to
// 69 show 3, 70 to 84 show 2 and 85 to 99 show 1. Drawing then takes frames 100 to 105, the press,
// four moves and the lift, and from 106 it starts over as Again. The cases sit on both sides of
// these borders, where a slip of one frame would show.
INSTANTIATE_TEST_SUITE_P(
    Frames, HintCueTest,
    ::testing::Values(CueCase{"LongBefore", true, 0, EHintCue::Ahead, 0, 0},
                      CueCase{"JustBeforeTheCount", true, 54, EHintCue::Ahead, 0, 0},
                      CueCase{"CountStartsAtThree", true, 55, EHintCue::Ready, 3, 0},
                      CueCase{"LastFrameOfThree", true, 69, EHintCue::Ready, 3, 0},
                      CueCase{"Two", true, 70, EHintCue::Ready, 2, 0},
                      CueCase{"One", true, 85, EHintCue::Ready, 1, 0},
                      CueCase{"LastFrameOfOne", true, 99, EHintCue::Ready, 1, 0},
                      CueCase{"ThePressAtTheMoment", true, 100, EHintCue::Drawing, 0, 0},
                      CueCase{"TheLastMove", true, 104, EHintCue::Drawing, 0, 4},
                      CueCase{"TheLift", true, 105, EHintCue::Drawing, 0, 5},
                      CueCase{"LateItDrawsAgain", true, 106, EHintCue::Again, 0, 0},
                      CueCase{"AndAgain", true, 113, EHintCue::Again, 0, 1},
                      CueCase{"WideWindowPulsesWithoutNumbers", false, 70, EHintCue::Ready, 0, 0},
                      CueCase{"WideWindowDrawsAtTheMoment", false, 102, EHintCue::Drawing, 0, 2}),
    [](const ::testing::TestParamInfo<CueCase>& info) { return info.param.Name; });

TEST(HintCueTest, ThePulseBeatsOncePerCountStep) {
    const HintStroke stroke = Wide();
    // The first frame of the countdown. Taken from the constants, so the test keeps its meaning if
    // they are changed.
    const int first = stroke.Frame - HintCue::ReadyFrames;
    EXPECT_EQ(HintCue::At(stroke, first).Pulse, 0.0f);
    // An even rise over a beat of 15 frames stands at 14/15, about 0.93, on its last frame, and
    // drops to 0 on the next.
    EXPECT_GT(HintCue::At(stroke, first + HintCue::CountFrames - 1).Pulse, 0.9f);
    EXPECT_EQ(HintCue::At(stroke, first + HintCue::CountFrames).Pulse, 0.0f);
}

}  // namespace
}  // namespace game
