/*
 * Builds timelines out of tweens, intervals, callbacks and other sequences, then steps one manager
 * by hand and reads the moved floats to see where the timeline stands. Parts are made by the
 * manager as ordinary tweens and belong to the sequence once they are appended, joined, inserted
 * or prepended; from then on only the sequence moves them. Named parts also write to a shared log,
 * which is how the order of starts, ends and callbacks within one step is checked. Building has to
 * be finished before the sequence first advances.
 */
#include "kit/tween/Sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/tween/TweenManager.h"

namespace kit::tween {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    /// A linear tween of x or y (so that the timing is easy to read off the values).
    Tween Move(float& value, float end, float duration, const std::string& name = "") {
        // Both lambdas hold a reference to the float, so it must outlive the tween. The start
        // value is not passed in: it is read through the getter when the tween starts.
        Tween t =
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
                .SetEase(EEase::Linear);
        // Unnamed tweens get no callbacks, which keeps the log to the parts a test wants to see.
        if (!name.empty()) {
            t.OnStart([this, name] { log.push_back(name + " start"); }).OnComplete([this, name] {
                log.push_back(name + " end");
            });
        }
        return t;
    }

    TweenManager tweens;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweenStartsWhereThePreviousOneEnded) {
    // The second tween is given only its end. It must read its start when its turn comes, at 1 s,
    // and find 10 there; read at creation it would start from 0.
    tweens.CreateSequence().Append(Move(x, 10.0f, 1.0f)).Append(Move(x, 20.0f, 1.0f));
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // This step crosses from the first part into the second: at 1.5 s x is 10 + (20 - 10) * 0.5 =
    // 15.
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(x, 15.0f);
}

TEST_F(SequenceTest, JoinIntervalAndCallbackLandWhereExpected) {
    int called = 0;
    float xAtCallback = -1.0f;
    const Sequence s = tweens.CreateSequence()
                           .Append(Move(x, 10.0f, 1.0f))
                           .Join(Move(y, 4.0f, 2.0f))
                           .AppendInterval(0.5f)
                           .AppendCallback([&] {
                               ++called;
                               xAtCallback = x;
                           })
                           .Append(Move(x, 0.0f, 1.0f));
    // Join starts y together with the x move, so that pair lasts 2 s, the longer of the two. The
    // interval runs to 2.5 s, the callback sits there without taking time, and the last move ends
    // at 3.5 s.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);

    tweens.Update(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    tweens.Update(1.4f);  // 2.4 s: in the interval
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(called, 0);
    tweens.Update(0.2f);  // 2.6 s
    EXPECT_EQ(called, 1);
    // The callback saw x before the last part moved it, although both fall in the same step.
    EXPECT_EQ(xAtCallback, 10.0f);
    // The last part is 0.1 s in, so x has gone from 10 to 9. The tolerance allows for rounding in
    // the sum of the three steps.
    EXPECT_NEAR(x, 9.0f, 1e-4f);
    tweens.Update(1.0f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, OneLongStepPassesEveryPartInOrder) {
    // Timeline: "long" on y in [0, 1.5], "a" on x in [0, 1], a callback at 1, "b" on x in
    // [1.5, 2.5]. One step over all of it must keep time order, not the order parts were added.
    const Sequence s =
        tweens.CreateSequence()
            .Append(Move(y, 1.0f, 1.5f, "long"))
            .Join(Move(x, 10.0f, 1.0f, "a"))
            .InsertCallback(1.0f, [this] { log.push_back("cb x=" + std::to_string(x)); })
            .Append(Move(x, 20.0f, 1.0f, "b"))
            .OnComplete([this] { log.push_back("sequence end"); });
    // Ten seconds against a timeline of 2.5 s. The two parts that start together at 0 are logged
    // in the order they were added, and at 1.5 s "long" has to end before "b" starts.
    tweens.Update(10.0f);
    const std::vector<std::string> expected{"long start", "a start", "a end", "cb x=10.000000",
                                            "long end",   "b start", "b end", "sequence end"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertAndPrependPlacePartsInTime) {
    // Prepend moves what is already placed back by the length of the new part, so the tween
    // inserted at 0.5 s ends up at 1.5 s.
    const Sequence s = tweens.CreateSequence()
                           .Append(Move(x, 10.0f, 1.0f))
                           .Insert(0.5f, Move(y, 10.0f, 1.0f))
                           .Prepend(Move(x, -10.0f, 1.0f));
    // Timeline: x to -10 in [0, 1], x to 10 in [1, 2], y in [1.5, 2.5].
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(x, -5.0f);
    EXPECT_EQ(y, 0.0f);
    // At 1.75 s x is three quarters of the way from -10 to 10, which is 5, and y is a quarter of
    // the way to 10.
    tweens.Update(1.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(y, 2.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryPart) {
    int callbacks = 0;
    int steps = 0;
    tweens.CreateSequence()
        .Append(Move(x, 10.0f, 1.0f))
        .Append(Move(x, 20.0f, 1.0f))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2, ELoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    // One loop lasts 2 s, so this step finishes the first and goes 0.5 s into the second. The
    // first part has to start from 0 again, not from the 20 the first loop left behind.
    tweens.Update(2.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);  // second loop, half-way through the first part, from 0 again
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(steps, 1);
    // Exactly 4 s: the last loop stays on its end value and is not rewound.
    tweens.Update(1.5f);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, YoyoLoopsPlayThePartsBackwards) {
    int callbacks = 0;
    const Sequence s = tweens.CreateSequence()
                           .Append(Move(x, 10.0f, 1.0f))
                           .AppendCallback([&] { ++callbacks; })
                           .Append(Move(y, 10.0f, 1.0f))
                           .SetLoops(-1, ELoopType::Yoyo);
    // The way back starts at 2 s, so 2.5 s stands for 1.5 s on the timeline, half-way through the
    // y part.
    tweens.Update(2.5f);  // on the way back, half-way through y
    EXPECT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tweens.Update(1.0f);  // 3.5 s: y back at its start, x half-way back
    EXPECT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(callbacks, 1);  // not on the way back
    // The third loop starts at 4 s, so the timeline stands at 1.25 s. It has passed the callback
    // at 1 s going forwards, hence the second call.
    tweens.Update(1.75f);     // 5.25 s: outbound again
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 2.5f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, NestedSequencesAndChildLoopsTakeTheirFullLength) {
    const Sequence inner = tweens.CreateSequence()
                               .Append(Move(x, 10.0f, 1.0f).SetLoops(2, ELoopType::Yoyo))
                               .AppendInterval(0.5f);
    const Sequence outer = tweens.CreateSequence()
                               .Append(Move(y, 1.0f, 0.5f).SetDelay(0.5f))
                               .Append(inner)
                               .Append(Move(y, 0.0f, 1.0f));
    // A part counts with its delay and its loops: 0.5 + 0.5 for the first, 2 * 1 + 0.5 for the
    // inner sequence and 1 for the last make 4.5 s.
    EXPECT_FLOAT_EQ(outer.Duration(), 4.5f);
    // The delay uses up the first 0.5 s, and the other 0.25 s is half of the tween's own length.
    tweens.Update(0.75f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    tweens.Update(1.75f);  // 2.5 s: inner at 1.5, x on its way back
    EXPECT_FLOAT_EQ(x, 5.0f);
    tweens.Update(1.5f);  // 4.0 s: last part half-way
    EXPECT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, KillingASequenceKillsItsPartsWithoutCompletingThem) {
    int completes = 0;
    int kills = 0;
    const Tween part =
        Move(x, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    const Sequence s = tweens.CreateSequence().Append(part).Append(Move(y, 1.0f, 1.0f));
    s.OnComplete([&] { ++completes; });
    tweens.Update(0.5f);
    s.Kill();
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(kills, 1);
    // Long enough for both parts to have finished had either still been running.
    tweens.Update(5.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, KillTweensOfReachesPartsAndSequencesByTheirTarget) {
    int a = 0;
    int b = 0;
    const Tween ofA = Move(x, 10.0f, 1.0f).SetTarget(&a);
    const Sequence s = tweens.CreateSequence().Append(ofA).Join(Move(y, 10.0f, 1.0f));
    s.SetTarget(&b);
    tweens.Update(0.5f);

    // A part can be found by its own target even while a sequence drives it, and the sequence
    // lives on without it.
    EXPECT_EQ(tweens.KillTweensOf(&a), 1);
    EXPECT_TRUE(s.IsActive());
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);  // dropped out of the timeline where it was
    EXPECT_FLOAT_EQ(y, 7.5f);

    // Only the sequence carries this target, so the count is 1 although y goes with it. Completing
    // takes y to its end but leaves x alone, since that part is already dead.
    EXPECT_EQ(tweens.KillTweensOf(&b, true), 1);
    EXPECT_EQ(y, 10.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(SequenceTest, PartsAreDrivenOnlyByTheirSequence) {
    const Tween part = Move(x, 10.0f, 1.0f);
    const Sequence s = tweens.CreateSequence().Append(part);
    // A part has no clock of its own to stop or finish, so direct control is refused with an
    // exception.
    EXPECT_THROW(part.Pause(), std::logic_error);
    EXPECT_THROW(part.Complete(), std::logic_error);
    // The sequence and its part count as one.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    s.Pause();
    tweens.Update(0.5f);
    EXPECT_EQ(x, 0.0f);
    // A part reports the state of the sequence that drives it.
    EXPECT_FALSE(part.IsPlaying());
    s.Play();
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_TRUE(part.IsPlaying());
}

TEST_F(SequenceTest, CompleteRunsThePartsToTheEndInOrder) {
    const Sequence s = tweens.CreateSequence()
                           .Append(Move(x, 10.0f, 1.0f, "a"))
                           .Append(Move(y, 5.0f, 1.0f, "b"))
                           .OnComplete([this] { log.push_back("sequence end"); });
    // No Update comes first: Complete starts and ends the parts within the call.
    s.Complete();
    EXPECT_EQ(log,
              (std::vector<std::string>{"a start", "a end", "b start", "b end", "sequence end"}));
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 5.0f);
}

TEST_F(SequenceTest, EmptyOrCallbackOnlySequencesFinishOnTheirFirstUpdate) {
    int called = 0;
    tweens.CreateSequence().AppendCallback([&] { ++called; });
    const Sequence empty = tweens.CreateSequence().OnComplete([&] { ++called; });
    // A step of no time at all is enough. One call comes from the callback part and the other from
    // the empty sequence's OnComplete.
    tweens.Update(0.0f);
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(SequenceTest, BuildingMistakesThrow) {
    const Sequence s = tweens.CreateSequence();
    const Tween running = Move(x, 1.0f, 1.0f);
    tweens.Update(0.1f);
    EXPECT_THROW(s.Append(running), std::logic_error);  // already started on its own
    EXPECT_THROW(s.Append(Tween()), std::logic_error);
    EXPECT_THROW(s.AppendInterval(-1.0f), std::invalid_argument);

    const Sequence outer = tweens.CreateSequence();
    const Sequence inner = tweens.CreateSequence();
    outer.Append(inner);
    // Accepting either of these two would make a sequence contain itself.
    EXPECT_THROW(inner.Append(outer), std::logic_error);
    EXPECT_THROW(outer.Append(outer), std::logic_error);
    EXPECT_THROW(tweens.CreateSequence().Append(inner), std::logic_error);  // already a part

    TweenManager other;
    EXPECT_THROW(s.Append(other.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)),
                 std::logic_error);

    const Sequence endless =
        tweens.CreateSequence().Append(Move(y, 1.0f, 1.0f).SetLoops(-1, ELoopType::Restart));
    // Appending an endless part is allowed; it is asking for the length that throws.
    EXPECT_THROW(endless.Duration(), std::logic_error);
    // Killed here so that the Update below does not have to advance an endless timeline.
    endless.Kill();

    // The interval keeps this sequence alive after the 0.1 s step, so the refusal is tested on a
    // sequence that has started but not finished.
    const Sequence started = tweens.CreateSequence().AppendInterval(1.0f);
    tweens.Update(0.1f);
    EXPECT_THROW(started.AppendInterval(1.0f), std::logic_error);
}

}  // namespace
}  // namespace kit::tween
