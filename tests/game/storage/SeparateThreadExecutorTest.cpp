/*
 * Runs real background jobs through the executor and checks where each part of a job takes place.
 * `Execute` takes a job, a continuation for its result and, in one test, an error handler. The job
 * runs on another thread, while the continuation waits until the test's own thread polls the
 * shared `BackgroundJobs`, through `DrainJobs` or through the ticker. Without a poll nothing is
 * delivered, however long ago the job ended.
 */
#include "game/storage/DefaultSeparateThreadExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/BackgroundJobs.h"
#include "game/storage/BackgroundJobsTicker.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

TEST(SeparateThreadExecutorTest, RunsTheJobOffTheMainThreadAndDeliversItsResultInPoll) {
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<std::string> executor(jobs);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id jobThread;
    std::optional<std::string> delivered;
    std::thread::id deliveredOn;

    // The call goes through the interface, as from a consumer that knows only the contract.
    ISeparateThreadExecutor<std::string>& contract = executor;
    contract.Execute(
        [&] {
            jobThread = std::this_thread::get_id();
            return std::string("text");
        },
        [&](std::string result) {
            delivered = std::move(result);
            deliveredOn = std::this_thread::get_id();
        });
    EXPECT_FALSE(delivered.has_value());  // never before a poll
    testing::DrainJobs(jobs);

    EXPECT_EQ(delivered, "text");
    EXPECT_NE(jobThread, mainThread);
    EXPECT_EQ(deliveredOn, mainThread);
}

TEST(SeparateThreadExecutorTest, AJobThatThrowsIsLoggedAndReportedInsteadOfDelivered) {
    engine::LogCapture log;
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<int> executor(jobs);
    bool delivered = false;
    std::string reported;
    executor.Execute([]() -> int { throw std::runtime_error("disk on fire"); },
                     [&](int) { delivered = true; },
                     [&](const std::string& error) { reported = error; });
    testing::DrainJobs(jobs);

    EXPECT_FALSE(delivered);
    EXPECT_EQ(reported, "disk on fire");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "disk on fire"));
}

TEST(SeparateThreadExecutorTest, DisposeGivesUpTheLastJobOnly) {
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<> executor(jobs);
    // Atomic because the jobs increment it off this thread and may overlap; `continued` is a plain
    // int since continuations run inside the poll, on this thread.
    std::atomic<int> ran = 0;
    int continued = 0;
    executor.Execute([&] { ++ran; }, [&] { continued += 1; });
    // Adding 1 and 10 lets the sum name the continuation that ran: 1 for the first, 10 for the
    // second, 11 for both.
    executor.Execute([&] { ++ran; }, [&] { continued += 10; });
    executor.Dispose();
    testing::DrainJobs(jobs);

    EXPECT_EQ(ran.load(), 2);  // the job itself still runs to its end
    EXPECT_EQ(continued, 1);   // but the last one's continuation never runs
    executor.Dispose();        // nothing left to give up
}

TEST(SeparateThreadExecutorTest, TheTickerPollsTheSharedJobs) {
    engine::BackgroundJobs jobs;
    DefaultSeparateThreadExecutor<int> executor(jobs);
    BackgroundJobsTicker ticker(jobs);
    int delivered = 0;
    executor.Execute([] { return 5; }, [&](int value) { delivered = value; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Zero stands for "not delivered yet", which works only because the job returns 5. The
    // deadline turns a lost result into a failed expectation instead of a hang.
    while (delivered == 0 && std::chrono::steady_clock::now() < deadline) {
        ticker.Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(delivered, 5);
}

}  // namespace
}  // namespace game
