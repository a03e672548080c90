/*
 * Drives a FrameScheduler by hand, tick by tick, and checks in which tick its timers, intervals
 * and per-frame updates fire. The fixture holds the scheduler and records the frame number of each
 * fire, so most tests subscribe, run some ticks and compare the list. Further tests cover
 * callbacks that dispose, subscribe, throw, tick again or destroy the scheduler during a tick. The
 * global allocation functions are replaced so that one test can show a steady tick allocates
 * nothing.
 */
#include "kit/rx/CompositeDisposable.h"
#include "kit/rx/FrameScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Global allocation counting for the "no allocation per frame" check. Replacing operator new is
// process-wide, so it counts only while a test switches it on.
namespace {
// Atomic because the replaced operators serve every thread in the process.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocationCount{0};

// Out of line so that the compiler does not pair an inlined new with free() and warn.
[[gnu::noinline]] void* Acquire(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) {
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc may return null for size 0, which would look like a failure here, so at least one
    // byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* memory) noexcept {
    std::free(memory);
}
}  // namespace

// This and the operators below all go through Acquire and Release, so memory taken with malloc is
// always given back with free.
void* operator new(std::size_t size) {
    return Acquire(size);
}
void* operator new[](std::size_t size) {
    return Acquire(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow form must report failure as null. It is noexcept, so an exception that escaped
    // would end the program.
    try {
        return Acquire(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
// The size is ignored, since free needs only the pointer.
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    Release(memory);
}

namespace kit::rx {
namespace {

constexpr double FRAME = 1.0 / 60.0;  // seconds; the headless frame time

class FrameSchedulerTest : public ::testing::Test {
protected:
    /// Ticks `count` frames of `delta` seconds.
    void Run(int count, double delta = FRAME) {
        for (int i = 0; i < count; ++i) {
            scheduler.Tick(delta);
        }
    }

    /// Subscribes so that the frame numbers of the fires end up in `fires`.
    Disposable RecordFrames(const Observable<Unit>& timer) {
        // The frame number is read inside the callback, so it names the tick in which the fire
        // happened. The callbacks capture the fixture and append to its shared fields.
        return timer.Subscribe([this] { fires.push_back(scheduler.FrameCount()); },
                               [this] { ++completions; });
    }

    // Disposables local to a test body are destroyed before the fixture, so their scheduler is
    // still there when they end.
    FrameScheduler scheduler;
    std::vector<std::int64_t> fires;
    int completions = 0;
};

struct FrameCase {
    int frames;
    std::int64_t firesInTick;  // counted from the subscription
};

class TimerFrameTest : public FrameSchedulerTest,
                       public ::testing::WithParamInterface<FrameCase> {};

TEST_P(TimerFrameTest, FiresOnceInTheNthTickAfterSubscribing) {
    Run(3);  // the count starts at the subscription, not at the scheduler's birth
    Disposable timer = RecordFrames(scheduler.TimerFrame(GetParam().frames));
    Run(20);
    // For 15 frames this expects tick 3 + 15 = 18, well within the 23 ticks run. Comparing the
    // whole list also proves that there was no second fire.
    EXPECT_EQ(fires, (std::vector<std::int64_t>{3 + GetParam().firesInTick}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scheduler.ActiveCount(), 0U);
}

// Waiting 0 frames and waiting 1 frame both mean the next tick; a timer does not fire during
// Subscribe.
INSTANTIATE_TEST_SUITE_P(Frames, TimerFrameTest,
                         ::testing::Values(FrameCase{0, 1}, FrameCase{1, 1}, FrameCase{2, 2},
                                           FrameCase{15, 15}));

struct SecondsCase {
    double seconds;
    double delta;
    std::int64_t firesInTick;
};

class TimerSecondsTest : public FrameSchedulerTest,
                         public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(TimerSecondsTest, FiresInTheFirstTickThatReachesTheDuration) {
    const SecondsCase& param = GetParam();
    Disposable timer = RecordFrames(scheduler.Timer(param.seconds));
    // 200 ticks go far past the latest expected fire, tick 60, so a repeated fire would be caught.
    Run(200, param.delta);
    EXPECT_EQ(fires, (std::vector<std::int64_t>{param.firesInTick}));
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FixedDelta, TimerSecondsTest,
    ::testing::Values(SecondsCase{1.0, FRAME, 60},  // summed 1/60 s must not miss the second
                      SecondsCase{1.0, static_cast<float>(FRAME), 60}, SecondsCase{0.5, 0.2, 3},
                      SecondsCase{0.4, 0.2, 2}, SecondsCase{0.0, FRAME, 1}));

TEST_F(FrameSchedulerTest, TimerWithZeroFrameTimeNeverFires) {
    Disposable timer = RecordFrames(scheduler.Timer(2.0));
    // Ticks that add no time leave a timer in seconds pending, however many there are.
    Run(100, 0.0);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(scheduler.ActiveCount(), 1U);
}

TEST_F(FrameSchedulerTest, IntervalRepeatsWithCountsAndDoesNotDrift) {
    std::vector<std::int64_t> counts;
    Disposable interval = scheduler.Interval(0.5).Subscribe([&](std::int64_t count) {
        counts.push_back(count);
        fires.push_back(scheduler.FrameCount());
    });
    Run(120);  // two seconds
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2, 3}));
    // Half a second is 30 ticks of 1/60 s. Each fire lands on an exact multiple of 30, so rounding
    // does not push later ones back a tick.
    EXPECT_EQ(fires, (std::vector<std::int64_t>{30, 60, 90, 120}));
}

TEST_F(FrameSchedulerTest, IntervalCatchesUpAfterALongFrame) {
    std::vector<std::int64_t> counts;
    Disposable interval =
        scheduler.Interval(1.0).Subscribe([&](std::int64_t count) { counts.push_back(count); });
    // One tick covers the due times 1, 2 and 3 and fires three times. The half second left over is
    // kept, so the next 0.5 reaches 4.0 and gives count 3.
    scheduler.Tick(3.5);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2}));
    scheduler.Tick(0.5);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(FrameSchedulerTest, EveryUpdateFiresEachTickWithTheFrameNumber) {
    Run(2);
    std::vector<std::int64_t> frames;
    Disposable update =
        scheduler.EveryUpdate().Subscribe([&](std::int64_t frame) { frames.push_back(frame); });
    Run(3);
    update.Dispose();
    Run(2);
    // Two ticks had passed before subscribing, so the first number seen is 3. The value is the
    // scheduler's frame number, not a count of fires.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_EQ(scheduler.FrameCount(), 7);
    EXPECT_NEAR(scheduler.Time(), 7 * FRAME, 1e-12);
}

TEST_F(FrameSchedulerTest, DisposingStopsATimerBeforeItFires) {
    Disposable timer = RecordFrames(scheduler.TimerFrame(5));
    Run(4);
    timer.Dispose();
    Run(5);
    EXPECT_TRUE(fires.empty());
    // Disposing is not completing: the completion callback stays silent.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scheduler.ActiveCount(), 0U);
}

TEST_F(FrameSchedulerTest, TimersDueInTheSameTickFireInSubscriptionOrder) {
    std::vector<int> order;
    Disposable late = scheduler.Timer(0.3).Subscribe([&] { order.push_back(1); });
    Disposable early = scheduler.Timer(0.1).Subscribe([&] { order.push_back(2); });
    Disposable frame = scheduler.TimerFrame(1).Subscribe([&] { order.push_back(3); });
    // One long tick makes all three due together. The 0.1 s timer was due before the 0.3 s one,
    // yet the order stays that of subscription.
    scheduler.Tick(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(FrameSchedulerTest, CallbackMayDisposeItselfAndOthers) {
    std::vector<std::int64_t> a;
    std::vector<std::int64_t> b;
    Disposable second;
    // The callback captures its own handle by reference. That works because it runs only during a
    // tick, when first has already been initialised.
    Disposable first = scheduler.EveryUpdate().Subscribe([&](std::int64_t frame) {
        a.push_back(frame);
        if (frame == 2) {
            first.Dispose();
            second.Dispose();
        }
    });
    second = scheduler.EveryUpdate().Subscribe([&](std::int64_t frame) { b.push_back(frame); });
    Run(4);
    EXPECT_EQ(a, (std::vector<std::int64_t>{1, 2}));
    // In frame 2 the first callback disposes second before its turn comes, so second is skipped in
    // that same tick and has seen only frame 1.
    EXPECT_EQ(b, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(scheduler.ActiveCount(), 0U);
}

TEST_F(FrameSchedulerTest, TimerStartedInsideACallbackCountsFromThatTick) {
    // A chain step that waits one frame from inside a frame timer, as a scene change does.
    CompositeDisposable chain;
    chain.Add(scheduler.TimerFrame(2).Subscribe([&] {
        fires.push_back(scheduler.FrameCount());
        chain.Add(RecordFrames(scheduler.TimerFrame(1)));
        chain.Add(scheduler.EveryUpdate().Subscribe(
            [&](std::int64_t frame) { fires.push_back(100 + frame); }));
    }));
    Run(4);
    // The step fires in tick 2 and subscribes two more. Neither runs in tick 2, or 102 would
    // appear. In tick 3 the one-frame timer gives 3 and the update gives 103; tick 4 adds 104.
    EXPECT_EQ(fires, (std::vector<std::int64_t>{2, 3, 103, 104}));
}

TEST_F(FrameSchedulerTest, OneShotCompletesAfterItsValueAndDisposingInsideIsHarmless) {
    std::vector<int> events;
    Disposable timer;
    timer = scheduler.TimerFrame(1).Subscribe(
        [&] {
            events.push_back(1);
            timer.Dispose();
        },
        [&] { events.push_back(2); });
    Run(2);
    EXPECT_EQ(events, (std::vector<int>{1}));  // disposed inside OnNext: no completion follows
}

TEST_F(FrameSchedulerTest, CallbackMayDestroyTheScheduler) {
    auto owned = std::make_unique<FrameScheduler>();
    int calls = 0;
    Disposable a = owned->EveryUpdate().Subscribe([&] {
        ++calls;
        // Destroys the scheduler while its Tick is still on the stack. The tick must still finish
        // its round, so the second callback runs too and calls reaches 2. Both handles are then
        // disposed with the scheduler already gone.
        owned.reset();
    });
    Disposable b = owned->EveryUpdate().Subscribe([&] { ++calls; });
    owned->Tick(FRAME);
    EXPECT_EQ(calls, 2);
}

TEST_F(FrameSchedulerTest, TimerOfADestroyedSchedulerCannotBeSubscribed) {
    auto owned = std::make_unique<FrameScheduler>();
    // The observable outlives its scheduler, and subscribing must find that out and throw instead
    // of touching the destroyed object.
    Observable<Unit> timer = owned->TimerFrame(1);
    owned.reset();
    EXPECT_THROW((void)timer.Subscribe([] {}), std::logic_error);
}

TEST_F(FrameSchedulerTest, ThrowingCallbackEndsTheTickAndLaterTimersFireNextTick) {
    bool thrown = false;
    Disposable thrower = scheduler.TimerFrame(1).Subscribe([&] {
        thrown = true;
        throw std::runtime_error("boom");
    });
    // Due in the same tick as the thrower but after it, so the exception cuts it off and it stays
    // pending.
    Disposable later = RecordFrames(scheduler.TimerFrame(1));
    EXPECT_THROW(scheduler.Tick(FRAME), std::runtime_error);
    EXPECT_TRUE(fires.empty());
    scheduler.Tick(FRAME);
    EXPECT_TRUE(thrown);
    // The aborted tick still counted as frame 1, so the delayed timer reports 2. The thrower does
    // not fire again, or this second Tick would have thrown.
    EXPECT_EQ(fires, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(scheduler.ActiveCount(), 0U);
}

TEST_F(FrameSchedulerTest, TickAllocatesNothingWhileNoTimerIsAddedOrEnded) {
    std::int64_t sum = 0;
    Disposable update =
        scheduler.EveryUpdate().Subscribe([&](std::int64_t frame) { sum += frame; });
    Disposable interval =
        scheduler.Interval(0.1).Where([](std::int64_t) { return true; }).Subscribe([&] { ++sum; });
    // This timer and the next are far from due: the 122 ticks of this test cover about two
    // seconds, so none ends while allocations are counted.
    Disposable timer = scheduler.Timer(100.0).Subscribe([] {});
    Disposable frames = scheduler.TimerFrame(1000).Subscribe([] {});
    // Two ticks run before counting starts, so work done only in the first ticks is left out of
    // the measurement.
    Run(2);

    allocationCount = 0;
    countAllocations = true;
    Run(120);
    // Switched off before the checks, because the test framework may allocate.
    countAllocations = false;

    EXPECT_EQ(allocationCount.load(), 0);
    // The measured frames 3 to 122 alone add up to 7500, so the sum passes 7000 only if the
    // updates really ran.
    EXPECT_GT(sum, 7000);  // the timers did run: 120 frame numbers plus 20 interval fires
    EXPECT_EQ(scheduler.ActiveCount(), 4U);
}

TEST_F(FrameSchedulerTest, MisuseIsRejected) {
    EXPECT_THROW(scheduler.Tick(-FRAME), std::invalid_argument);
    // NaN compares false with everything, so a simple test for less than zero would let it
    // through.
    EXPECT_THROW(scheduler.Tick(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW((void)scheduler.TimerFrame(-1), std::invalid_argument);
    EXPECT_THROW((void)scheduler.Timer(-0.5), std::invalid_argument);
    EXPECT_THROW((void)scheduler.Interval(0.0), std::invalid_argument);

    std::optional<std::string> nested;
    // The error is caught inside the callback, so the outer tick can finish and the message can be
    // checked afterwards.
    Disposable reentrant = scheduler.EveryUpdate().Subscribe([&] {
        try {
            scheduler.Tick(FRAME);
        } catch (const std::logic_error& error) {
            nested = error.what();
        }
    });
    scheduler.Tick(FRAME);
    ASSERT_TRUE(nested.has_value());
    EXPECT_NE(nested->find("inside a timer callback"), std::string::npos);
    // Only the outer tick counted: neither the two rejected calls above nor the nested one moved
    // the frame number.
    EXPECT_EQ(scheduler.FrameCount(), 1);
}

}  // namespace
}  // namespace kit::rx
