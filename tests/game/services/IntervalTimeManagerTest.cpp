/*
 * Drives countdowns with scheduler time that is ticked by hand, so no test waits on a real clock.
 * Each published value is recorded with the whole second at which it arrived, and comparing the
 * list checks both value and moment.
 */
#include "game/services/IntervalTimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// A countdown on its own scheduler; records what it publishes as "t<whole seconds> <what>".
struct Countdown {
    // Both handlers capture this, so a Countdown must stay where it was built.
    Countdown() {
        updates = timer.RemainTimeUpdated().Subscribe([this](milliseconds left) {
            events.push_back(Stamp() + " " + std::to_string(left.count()) + "ms");
        });
        elapsed = timer.Elapsed().Subscribe([this] { events.push_back(Stamp() + " elapsed"); });
    }

    std::string Stamp() const { return "t" + std::to_string(static_cast<int>(scheduler.Time())); }

    void RunSeconds(int seconds) {
        // A quarter second is exact in binary, so four ticks land precisely on each whole second
        // and the stamps never drift.
        for (int i = 0; i < seconds * 4; ++i) {
            scheduler.Tick(0.25);
        }
    }

    // The timer needs the scheduler built first. The subscriptions come last, so they end before
    // the list they write to is destroyed.
    kit::rx::FrameScheduler scheduler;
    IntervalTimeManager timer{scheduler};
    std::vector<std::string> events;
    kit::rx::Disposable updates;
    kit::rx::Disposable elapsed;
};

// The end is noticed one step after the value reaches zero or less. With 2500 ms the values are
// 2500, 1500, 500 and -500 at t3, then Elapsed at t4; a zero interval still publishes once at t0.
TEST(IntervalTimeManagerTest, CountsDownOncePerSecondThenElapsesOneTickAfterZero) {
    struct Case {
        milliseconds Interval;
        std::vector<std::string> Expected;
    } cases[] = {
        {3s, {"t0 3000ms", "t1 2000ms", "t2 1000ms", "t3 0ms", "t4 elapsed"}},
        {2500ms, {"t0 2500ms", "t1 1500ms", "t2 500ms", "t3 -500ms", "t4 elapsed"}},
        {0ms, {"t0 0ms", "t1 elapsed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Interval.count());
        Countdown countdown;
        countdown.timer.StartTimer(c.Interval);
        countdown.RunSeconds(8);
        EXPECT_EQ(countdown.events, c.Expected);
        EXPECT_EQ(countdown.scheduler.ActiveCount(), 0u) << "the ticks must end after Elapsed";
    }
}

TEST(IntervalTimeManagerTest, StartingAgainReplacesTheRunningCountdown) {
    Countdown countdown;
    countdown.timer.StartTimer(10s);
    countdown.RunSeconds(2);
    countdown.events.clear();
    countdown.timer.StartTimer(1s);
    // Runs to t14, past t11 where the replaced ten-second countdown would have elapsed, so any
    // leftover of it would appear in the list.
    countdown.RunSeconds(12);
    EXPECT_EQ(countdown.events, (std::vector<std::string>{"t2 1000ms", "t3 0ms", "t4 elapsed"}));
}

TEST(IntervalTimeManagerTest, AnElapsedHandlerMayStartTheNextCountdown) {
    Countdown countdown;
    int rounds = 0;
    // Subscribed after the recorder, so "t2 elapsed" is noted before the restart publishes "t2
    // 1000ms".
    kit::rx::Disposable again = countdown.timer.Elapsed().Subscribe([&] {
        if (++rounds < 2) {
            countdown.timer.StartTimer(1s);
        }
    });
    countdown.timer.StartTimer(1s);
    countdown.RunSeconds(10);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(countdown.events, (std::vector<std::string>{"t0 1000ms", "t1 0ms", "t2 elapsed",
                                                          "t2 1000ms", "t3 0ms", "t4 elapsed"}));
}

TEST(IntervalTimeManagerTest, DisposeStopsTheCountdown) {
    Countdown countdown;
    countdown.timer.StartTimer(5s);
    countdown.RunSeconds(1);
    countdown.timer.Dispose();
    // Cleared after Dispose, so the check covers just the ten seconds that follow.
    countdown.events.clear();
    countdown.RunSeconds(10);
    EXPECT_TRUE(countdown.events.empty());
}

}  // namespace
}  // namespace game
