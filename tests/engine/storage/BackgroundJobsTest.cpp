/*
 * Checks BackgroundJobs with real threads: a job body runs on another thread, and its continuation
 * or failure callback runs on the thread that calls Poll. A job counts as pending until it has
 * been handled, even when its body has long finished, so most results are reached by polling
 * through PollUntil. Flags set by continuations alone can be plain variables, since the test
 * thread itself runs them. Several tests cover the ways a job ends without its continuation:
 * failure, teardown and abandonment.
 */
#include "engine/storage/BackgroundJobs.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Polls like the frame loop until done says so; the deadline only stops a broken test from
// hanging, it measures nothing.
void PollUntil(BackgroundJobs& jobs, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the jobs never finished";
        jobs.Poll();
        std::this_thread::yield();
    }
}

TEST(BackgroundJobs, TheContinuationRunsOnTheMainThreadInAPollAfterTheJobFinished) {
    BackgroundJobs jobs;
    std::latch finished(1);
    std::thread::id jobThread;
    std::thread::id continuationThread;
    int result = 0;
    bool continued = false;
    jobs.Start(
        [&] {
            jobThread = std::this_thread::get_id();
            result = 42;
            finished.count_down();
        },
        [&] {
            continuationThread = std::this_thread::get_id();
            continued = true;
        });
    // The count_down in the job pairs with this wait, so the body is past its writes to jobThread
    // and result, yet the job still counts as pending because no Poll has handled it.
    finished.wait();
    EXPECT_FALSE(continued);  // nothing runs until the main thread polls
    EXPECT_EQ(jobs.PendingCount(), 1u);
    PollUntil(jobs, [&] { return continued; });
    EXPECT_EQ(result, 42);
    EXPECT_NE(jobThread, std::this_thread::get_id());
    EXPECT_EQ(continuationThread, std::this_thread::get_id());
    EXPECT_EQ(jobs.PendingCount(), 0u);
    EXPECT_EQ(jobs.Poll(), 0u);
}

TEST(BackgroundJobs, AJobStartedDuringAPollContinuesInALaterPoll) {
    BackgroundJobs jobs;
    std::vector<std::string> order;
    BackgroundJobs::JobId second = 0;
    jobs.Start([] {},
               [&] {
                   order.push_back("first");
                   second = jobs.Start([] {}, [&] { order.push_back("second"); });
               });
    // The condition is tested before each Poll, so the loop stops right after the Poll that ran
    // the first continuation and the order can be examined between the two.
    PollUntil(jobs, [&] { return !order.empty(); });
    ASSERT_NE(second, 0u);
    // Even if the second job is already done, the Poll that started it must not continue it.
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_TRUE(jobs.IsPending(second));
    PollUntil(jobs, [&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(BackgroundJobs, JobsRunAtTheSameTime) {
    BackgroundJobs jobs;
    std::latch bothRunning(2);
    int done = 0;
    for (int i = 0; i < 2; ++i) {
        // Each waits for the other: with a queue or a single worker this would never finish.
        jobs.Start([&] { bothRunning.arrive_and_wait(); }, [&] { ++done; });
    }
    PollUntil(jobs, [&] { return done == 2; });
}

TEST(BackgroundJobs, AFailedJobIsLoggedAndRunsItsFailureContinuation) {
    LogCapture log;
    BackgroundJobs jobs;
    std::string errorText;
    bool continued = false;
    bool handled = false;
    jobs.Start([] { throw std::runtime_error("disk full"); }, [&] { continued = true; },
               [&](const std::string& text) {
                   errorText = text;
                   handled = true;
               });
    jobs.Start([] { throw 7; }, [&] { continued = true; });
    // The job that throws 7 has no failure callback to set a flag, so the wait goes by the pending
    // count, which covers both jobs.
    PollUntil(jobs, [&] { return jobs.PendingCount() == 0; });
    EXPECT_TRUE(handled);
    EXPECT_EQ(errorText, "disk full");
    EXPECT_FALSE(continued);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "A background job failed: disk full"));
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "not a std::exception"));
}

TEST(BackgroundJobs, JobsRunAtTheLowestPriority) {
    BackgroundJobs jobs;
    int policy = -1;
    int niceness = 0;
    bool done = false;
    jobs.Start(
        [&] {
            // Sampled inside the job because scheduling belongs to the thread; on Linux
            // getpriority accepts a thread id here, so gettid picks out the worker.
            policy = sched_getscheduler(0);
            niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        },
        [&] { done = true; });
    PollUntil(jobs, [&] { return done; });
    // Either form of lowest priority is accepted: the idle policy, or niceness 19, the bottom of
    // the scale. The starting values -1 and 0 match neither.
    EXPECT_TRUE(policy == SCHED_IDLE || niceness == 19) << policy << " " << niceness;
}

TEST(BackgroundJobs, TeardownJoinsRunningJobsWithoutTheirContinuations) {
    bool continued = false;
    std::atomic<bool> sawStop = false;
    // One reference is held here and another by the job's by-value capture, so a count of 1 after
    // the block shows the closure was destroyed.
    auto captured = std::make_shared<int>(1);
    std::latch running(1);
    {
        // The inner scope ends the life of jobs while continued, sawStop and running still exist.
        // Its destructor has to request the stop, since the loop below has no other exit.
        BackgroundJobs jobs;
        jobs.StartStoppable(
            [&, captured](StopToken stop) {
                running.count_down();
                while (!stop.StopRequested()) {
                    std::this_thread::yield();
                }
                sawStop = true;
            },
            [&] { continued = true; });
        // Finished but never polled: its continuation is dropped as well.
        std::latch quickDone(1);
        jobs.Start([&] { quickDone.count_down(); }, [&] { continued = true; });
        // Without these two waits the scope could end before either body had begun, and teardown
        // would not meet a running job beside a finished one.
        running.wait();
        quickDone.wait();
    }
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(continued);
    EXPECT_EQ(captured.use_count(), 1);  // the job and its state were released
}

TEST(BackgroundJobs, AnAbandonedJobEndsWithoutItsContinuation) {
    BackgroundJobs jobs;
    bool continued = false;
    bool otherContinued = false;
    std::atomic<bool> sawStop = false;
    const auto id = jobs.StartStoppable(
        [&](StopToken stop) {
            while (!stop.StopRequested()) {
                std::this_thread::yield();
            }
            sawStop = true;
        },
        [&] { continued = true; });
    jobs.Start([] {}, [&] { otherContinued = true; });
    jobs.Abandon(id);
    // The abandoned job stays pending until its body returns, which is why sawStop can be checked
    // as soon as the count reaches 0.
    PollUntil(jobs, [&] { return jobs.PendingCount() == 0; });
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(otherContinued);  // only the abandoned job is affected
    jobs.Abandon(id);             // already handled: ignored
}

TEST(BackgroundJobs, MisuseIsReported) {
    BackgroundJobs jobs;
    EXPECT_THROW(jobs.Start(nullptr, [] {}), std::invalid_argument);
    std::string offThread;
    std::thread other([&] {
        // Caught inside the thread, because an exception escaping a std::thread function ends the
        // program through std::terminate.
        try {
            jobs.Poll();
        } catch (const std::logic_error& e) {
            offThread = e.what();
        }
    });
    other.join();
    EXPECT_NE(offThread.find("off the main thread"), std::string::npos) << offThread;
}

}  // namespace
}  // namespace engine
