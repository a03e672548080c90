/*
 * Follows single tweens through their whole life: creation, delay, start, updates, loops,
 * completion and kill, with time moved only by explicit calls to the manager's Update. A probe
 * holds the tweened float and counts the callbacks, so a test can tell which of them ran as well
 * as where the value ended. The manager owns the tweens and the handles merely refer to them, so a
 * handle may be dropped early or outlive its tween. Settings are chained right after creation,
 * because some are refused once the tween has started.
 */
#include "kit/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/tween/TweenManager.h"
#include "tests/kit/tween/TestValues.h"

namespace kit::tween {
namespace {

// A float that tweens move, with the calls each kind of callback received.
struct Probe {
    float value = 0.0f;
    int starts = 0;
    int updates = 0;
    int steps = 0;
    int completes = 0;
    int kills = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // The callbacks keep a reference to the probe, so it must live as long as the tween may run.
    // Each event holds one callback: a test that sets, say, OnUpdate again replaces the counting
    // one and has to count for itself if it needs to.
    Tween Move(Probe& p, float end, float duration) {
        return tweens.To([&p] { return p.value; }, [&p](float v) { p.value = v; }, end, duration)
            .OnStart([&p] { ++p.starts; })
            .OnUpdate([&p] { ++p.updates; })
            .OnStepComplete([&p] { ++p.steps; })
            .OnComplete([&p] { ++p.completes; })
            .OnKill([&p] { ++p.kills; });
    }

    TweenManager tweens;
};

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOutAtMidTime) {
    Probe p;
    Move(p, 10.0f, 2.0f);
    tweens.Update(0.5f);
    // A quarter of the 2 s has passed, and t * (2 - t) gives 0.4375, so the value is 4.375.
    EXPECT_FLOAT_EQ(p.value, 10.0f * 0.25f * (2.0f - 0.25f));
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 7.5f);
}

TEST_F(TweenTest, CompletesExactlyAtDurationAndCallsOnCompleteOnce) {
    // 0.7 + (0.1 - 0.7) * 1 is not 0.1 in floats: the end value must be written as given.
    Probe p{0.7f};
    const Tween t = Move(p, 0.1f, 1.0f).SetEase(EEase::InOutSine);
    tweens.Update(0.5f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    tweens.Update(0.5f);
    EXPECT_EQ(p.value, 0.1f);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.steps, 1);
    // Finishing also kills the tween, as auto-kill is on unless a test turns it off.
    EXPECT_EQ(p.kills, 1);
    EXPECT_FALSE(t.IsActive());
    tweens.Update(1.0f);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.value, 0.1f);
}

TEST_F(TweenTest, OneHugeStepEndsExactlyOnTheEndValue) {
    Probe p{0.3f};
    Move(p, 0.1f, 1.0f).SetEase(EEase::OutElastic);
    // Five times the duration in a single step: OnUpdate still runs once, for the call and not for
    // the time covered.
    tweens.Update(5.0f);
    EXPECT_EQ(p.value, 0.1f);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, StartValueIsReadOnTheFirstUpdateNotAtCreation) {
    Probe p;
    Move(p, 10.0f, 1.0f).SetEase(EEase::Linear);
    p.value = 4.0f;
    EXPECT_EQ(p.starts, 0);
    tweens.Update(0.5f);
    // From the 4 set after creation: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_FLOAT_EQ(p.value, 7.0f);
    EXPECT_EQ(p.starts, 1);
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartThenCarriesTheRemainder) {
    Probe p;
    Move(p, 10.0f, 1.0f).SetEase(EEase::Linear).SetDelay(0.5f);
    tweens.Update(0.25f);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(p.starts, 0);
    p.value = 2.0f;  // moved during the delay: the tween starts from here
    // 0.75 s in all, of which the delay takes 0.5. The remaining 0.25 s must go to the tween
    // within this same step and not be lost.
    tweens.Update(0.5f);
    EXPECT_EQ(p.starts, 1);
    EXPECT_FLOAT_EQ(p.value, 2.0f + 8.0f * 0.25f);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStartValue) {
    Probe p;
    Move(p, 10.0f, 1.0f).SetEase(EEase::Linear).SetLoops(3, ELoopType::Restart);
    // One loop is done and the second is a quarter through.
    tweens.Update(1.25f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    EXPECT_EQ(p.steps, 1);
    // 2.75 s: this step ends the second loop and reaches three quarters of the third.
    tweens.Update(1.5f);
    EXPECT_FLOAT_EQ(p.value, 7.5f);
    EXPECT_EQ(p.steps, 2);
    EXPECT_EQ(p.completes, 0);
    tweens.Update(0.25f);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.steps, 3);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, YoyoLoopsRetraceTheEasedPath) {
    Probe p;
    Move(p, 10.0f, 1.0f).SetLoops(2, ELoopType::Yoyo);  // default ease
    tweens.Update(0.75f);
    const float forwardAt75 = p.value;
    // The way back mirrors time, not the curve: 1.25 s is eased as 0.75, giving 9.375. Easing the
    // return afresh would give 10 - 4.375 = 5.625 instead.
    tweens.Update(0.5f);  // a quarter into the way back: where the way out was at 0.75
    EXPECT_FLOAT_EQ(p.value, forwardAt75);
    EXPECT_FLOAT_EQ(p.value, 10.0f * 0.75f * 1.25f);
    // An even number of yoyo loops finishes on the start value, not on the end value passed in.
    tweens.Update(0.75f);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Probe p;
    const Tween t = Move(p, 8.0f, 0.5f).SetEase(EEase::Linear).SetLoops(-1, ELoopType::Yoyo);
    // 0.125 is exact in binary, so 41 steps add up to 5.125 s without drift.
    for (int frame = 0; frame < 41; ++frame) {
        tweens.Update(0.125f);
    }
    // 5.125 s: ten loops done, the eleventh (outbound) a quarter through.
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    EXPECT_EQ(p.steps, 10);
    EXPECT_EQ(p.completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    // The argument asks for the length with loops included, which has no end here.
    EXPECT_TRUE(std::isinf(t.Duration(true)));
}

TEST_F(TweenTest, StepOverSeveralLoopsEndsEachOnItsEndValue) {
    Probe p;
    std::vector<float> seenAtStep;
    // Both callbacks replace the counting ones. The -1 marks completion, showing that it comes
    // after the last loop's step callback.
    Move(p, 10.0f, 1.0f)
        .SetLoops(3)
        .OnStepComplete([&] { seenAtStep.push_back(p.value); })
        .OnComplete([&] { seenAtStep.push_back(-1.0f); });
    tweens.Update(100.0f);
    EXPECT_EQ(seenAtStep, (std::vector<float>{10.0f, 10.0f, 10.0f, -1.0f}));
    EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsOnComplete) {
    Probe p;
    const Tween t = Move(p, 10.0f, 1.0f).SetEase(EEase::Linear);
    tweens.Update(0.3f);
    t.Kill();
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    EXPECT_EQ(p.completes, 0);
    EXPECT_EQ(p.kills, 1);
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    // Killing a dead tween does nothing, so OnKill does not run twice.
    t.Kill();
    EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Probe p;
    const Tween t = Move(p, 10.0f, 1.0f).SetLoops(-1, ELoopType::Restart);
    // The tween has not been updated yet, so it must start first and then jump. Being endless does
    // not prevent it from completing this way.
    t.Kill(true);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completes, 1);
    EXPECT_EQ(p.kills, 1);
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatTargetsTweens) {
    Probe a;
    Probe b;
    // Two tweens write to the same float with different curves. Which value remains at the kill
    // does not matter, so the test records it and checks only that it stays put.
    Move(a, 10.0f, 1.0f).SetTarget(&a).SetEase(EEase::Linear);
    Move(a, 10.0f, 1.0f).SetTarget(&a);
    Move(b, 10.0f, 1.0f).SetTarget(&b).SetEase(EEase::Linear);
    tweens.Update(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&a));

    EXPECT_EQ(tweens.KillTweensOf(&a), 2);

    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    const float aValue = a.value;
    tweens.Update(0.25f);
    EXPECT_EQ(a.value, aValue);
    EXPECT_EQ(a.completes, 0);
    EXPECT_EQ(a.kills, 2);
    EXPECT_FLOAT_EQ(b.value, 7.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // With no tween left for the target, the call reports 0, whereas a null target is an error.
    EXPECT_EQ(tweens.KillTweensOf(&a), 0);
    EXPECT_THROW(tweens.KillTweensOf(nullptr), std::invalid_argument);
}

TEST_F(TweenTest, DeadHandlesAreSafeAndNeverReachAReusedRecord) {
    Probe p;
    const Tween first = Move(p, 1.0f, 0.1f);
    tweens.Update(0.2f);
    ASSERT_FALSE(first.IsActive());
    tweens.Update(0.0f);  // lets the pool reuse the record

    Probe q;
    const Tween second = Move(q, 1.0f, 1.0f);
    // Control calls on a dead handle are ignored. They must not touch the second tween either,
    // even if it took over the same record.
    first.Kill();
    first.Complete();
    first.Pause();
    first.Restart();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(first == second);
    // Settings throw instead, since a setting given to a dead tween would be lost without notice.
    EXPECT_THROW(first.SetEase(EEase::Linear), std::logic_error);
    EXPECT_THROW(first.OnComplete([] {}), std::logic_error);

    const Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
    EXPECT_THROW(empty.SetDelay(1.0f), std::logic_error);
}

TEST_F(TweenTest, SnappingIsOffByDefaultAndRoundsWhenOn) {
    Probe plain;
    Probe snapped;
    Move(plain, 10.0f, 1.0f).SetEase(EEase::Linear);
    Move(snapped, 10.0f, 1.0f).SetEase(EEase::Linear).SetSnapping(true);
    tweens.Update(0.33f);
    EXPECT_FLOAT_EQ(plain.value, 3.3f);
    EXPECT_EQ(snapped.value, 3.0f);
}

TEST_F(TweenTest, PauseStopsTimeAndPlayResumes) {
    Probe p;
    const Tween t = Move(p, 10.0f, 1.0f).SetEase(EEase::Linear);
    tweens.Update(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // The 5 s spent paused are dropped, so after Play the tween continues from a quarter.
    tweens.Update(5.0f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    t.Play();
    tweens.Update(0.25f);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndRestarts) {
    Probe p;
    const Tween t = Move(p, 10.0f, 1.0f).SetEase(EEase::Linear).SetAutoKill(false);
    tweens.Update(1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    p.value = 99.0f;
    t.Restart();
    // Restart writes the start value at once, without waiting for an Update, and does not read the
    // 99 as a new start.
    EXPECT_EQ(p.value, 0.0f);  // the start value read the first time
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    tweens.Update(0.5f);
    // Both runs count as completions, but OnStart belongs to the first start only.
    EXPECT_EQ(p.completes, 2);
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.kills, 0);
}

TEST_F(TweenTest, CallbacksMayKillReplaceAndCreateTweensSafely) {
    Probe p;
    // Declared ahead of its tween so that the callback can refer to the handle, which is assigned
    // before the first Update runs it.
    Tween self;
    int replaced = 0;
    self = Move(p, 10.0f, 1.0f).OnUpdate([&] {
        ++p.updates;
        self.OnUpdate([&] { ++replaced; });  // replaces the running callback
    });
    tweens.Update(0.1f);
    tweens.Update(0.1f);
    // The first step ran the original callback and the second ran its replacement, so each counted
    // once.
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(replaced, 1);

    Probe q;
    Tween killer;
    // The tween ends while its own callback is running; OnKill still runs, but OnComplete does
    // not.
    killer = Move(q, 10.0f, 1.0f).OnUpdate([&] { killer.Kill(); });
    tweens.Update(0.1f);
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(q.kills, 1);
    EXPECT_EQ(q.completes, 0);

    Probe r;
    Probe follow;
    Move(r, 1.0f, 0.5f).OnComplete([&] { Move(follow, 5.0f, 1.0f).SetEase(EEase::Linear); });
    // Exactly the length of r, so the follow-up tween is created in the middle of this Update.
    tweens.Update(0.5f);
    EXPECT_EQ(follow.starts, 0);  // made during this frame: moves from the next one
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(follow.value, 2.5f);
}

TEST_F(TweenTest, MisuseThrowsWithTheOperationNamed) {
    Probe p;
    EXPECT_THROW(Move(p, 1.0f, -1.0f), std::invalid_argument);
    const Tween t = Move(p, 1.0f, 1.0f);
    EXPECT_THROW(t.SetLoops(0), std::invalid_argument);
    EXPECT_THROW(t.SetDelay(-0.5f), std::invalid_argument);
    // The Custom enumerator names no curve; a curve of one's own is passed as a function instead.
    EXPECT_THROW(t.SetEase(EEase::Custom), std::invalid_argument);
    EXPECT_THROW(tweens.Update(-0.1f), std::invalid_argument);
    // Starts the tween, after which the number of loops is fixed.
    tweens.Update(0.1f);
    try {
        t.SetLoops(2);
        FAIL() << "SetLoops after the start must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Tween::SetLoops"), std::string::npos);
    }
    // Callbacks may still be set after the start. This one calls back into the manager while it is
    // updating, and the exception comes out through the outer Update.
    t.OnUpdate([this] { tweens.Update(0.1f); });
    EXPECT_THROW(tweens.Update(0.1f), std::logic_error);
}

TEST_F(TweenTest, CustomCurveDrivesProgress) {
    Probe p;
    // A jump at half time: 0.4 s still gives the start value, and 0.6 s gives the end value long
    // before the tween is over.
    Move(p, 10.0f, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    tweens.Update(0.4f);
    EXPECT_EQ(p.value, 0.0f);
    tweens.Update(0.2f);
    EXPECT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
    Probe p;
    Move(p, 4.0f, 0.0f);
    // Neither the tween nor the step has any length, so progress cannot be found by dividing one
    // by the other.
    tweens.Update(0.0f);
    EXPECT_EQ(p.value, 4.0f);
    EXPECT_EQ(p.completes, 1);
}

TEST_F(TweenTest, KillAllEndsEverything) {
    Probe a;
    Probe b;
    Move(a, 1.0f, 1.0f);
    Move(b, 1.0f, 1.0f);
    // Tweens that have not started yet are counted and get their OnKill too.
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(a.kills + b.kills, 2);
}

}  // namespace
}  // namespace kit::tween
