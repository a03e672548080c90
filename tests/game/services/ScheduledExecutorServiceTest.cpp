/*
 * Checks delayed actions against a hand-driven frame clock, so no test waits for real time. The
 * fixture's executor registers actions with the scheduler, and Run ticks that scheduler, which is
 * when due actions add their names to a shared list. The empty executor is tested apart, since it
 * needs no clock.
 */
#include "game/services/ScheduledExecutorService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ScheduledExecutorServiceEmpty.h"

namespace game {
namespace {

class ScheduledExecutorServiceTest : public ::testing::Test {
protected:
    // Each frame lasts 0.1 seconds, so a delay of 0.5 falls due on the fifth frame.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            _scheduler.Tick(0.1);
        }
    }

    // Declared before the executor, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    kit::rx::FrameScheduler _scheduler;
    ScheduledExecutorService _executor{_scheduler};
    std::vector<std::string> _ran;
};

TEST_F(ScheduledExecutorServiceTest, EachActionRunsOnceAfterItsOwnDelay) {
    _executor.Schedule([this] { _ran.push_back("late"); }, 0.5f);
    _executor.Schedule([this] { _ran.push_back("early"); }, 0.2f);
    _executor.Schedule(nullptr, 0.1f);
    EXPECT_TRUE(_ran.empty()) << "nothing runs inside Schedule";
    Run(1);
    EXPECT_TRUE(_ran.empty());
    Run(1);
    EXPECT_EQ(_ran, std::vector<std::string>{"early"});
    Run(2);
    EXPECT_EQ(_ran, std::vector<std::string>{"early"});
    Run(1);
    EXPECT_EQ(_ran, (std::vector<std::string>{"early", "late"}));
    Run(10);
    EXPECT_EQ(_ran.size(), 2u);
    EXPECT_EQ(_executor.PendingCount(), 0u) << "fired actions are forgotten";
}

TEST_F(ScheduledExecutorServiceTest, DisposeCancelsWhatIsPendingOnly) {
    _executor.Schedule([this] { _ran.push_back("cancelled"); }, 1.0f);
    _executor.Dispose();
    // Disposing does not close the executor. Run(20) covers 2 seconds, so the cancelled action
    // would have shown up as well.
    _executor.Schedule([this] { _ran.push_back("after"); }, 0.1f);
    Run(20);
    EXPECT_EQ(_ran, std::vector<std::string>{"after"});
}

TEST_F(ScheduledExecutorServiceTest, AnActionMayScheduleAnother) {
    _executor.Schedule(
        [this] {
            _ran.push_back("first");
            _executor.Schedule([this] { _ran.push_back("second"); }, 0.1f);
        },
        0.1f);
    // The second delay starts when the first action runs, so 0.1 and 0.1 fit within these 0.3
    // seconds.
    Run(3);
    EXPECT_EQ(_ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ScheduledExecutorServiceTest, ANegativeDelayIsRefused) {
    EXPECT_THROW(_executor.Schedule([] {}, -1.0f), std::invalid_argument);
}

TEST(ScheduledExecutorServiceEmptyTest, RunsTheActionBeforeReturning) {
    ScheduledExecutorServiceEmpty executor;
    int calls = 0;
    // The delay of 100 seconds is ignored: the call count is already 1 when Schedule returns.
    executor.Schedule([&] { ++calls; }, 100.0f);
    EXPECT_EQ(calls, 1);
    executor.Schedule(nullptr, 1.0f);
}

}  // namespace
}  // namespace game
