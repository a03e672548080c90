/*
 * Drives a dispatcher from the thread that constructs it and from worker threads. Posted callbacks
 * wait in a queue until RunPending is called, and the tests compare its return value with what the
 * callbacks recorded. Workers are joined before the main thread drains the queue, so the plain
 * vectors and flags need no lock. The cases pin the posting order, the fate of work posted during
 * a run, a callback that throws, and the calls that are refused.
 */
#include "kit/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kit::rx {
namespace {

TEST(MainThreadDispatcherTest, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    MainThreadDispatcher dispatcher;
    // Starts as true, so the later EXPECT_FALSE also proves that the worker stored its answer.
    bool workerSawMainThread = true;
    std::thread::id ranOn;
    bool ranOnMainThread = false;
    std::thread worker([&] {
        workerSawMainThread = dispatcher.IsMainThread();
        dispatcher.Post([&] {
            ranOn = std::this_thread::get_id();
            ranOnMainThread = dispatcher.IsMainThread();
        });
    });
    // After the join the post has surely happened, so exactly one callback is pending and none has
    // run yet.
    worker.join();

    EXPECT_FALSE(workerSawMainThread);
    EXPECT_EQ(dispatcher.PendingCount(), 1U);
    EXPECT_EQ(dispatcher.RunPending(), 1U);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_EQ(dispatcher.PendingCount(), 0U);
}

TEST(MainThreadDispatcherTest, RunsInPostingOrderAndDefersWhatIsPostedWhileRunning) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> log;
    dispatcher.Post([&] {
        log.push_back("a");
        dispatcher.Post([&] { log.push_back("posted by a"); });
    });
    dispatcher.Post([&] { log.push_back("b"); });

    // Only "a" and "b" count here: what "a" posts while running waits for the next call. A
    // callback that posts itself again therefore can't keep one RunPending going for ever.
    EXPECT_EQ(dispatcher.RunPending(), 2U);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dispatcher.RunPending(), 1U);
    EXPECT_EQ(log.back(), "posted by a");
    EXPECT_EQ(dispatcher.RunPending(), 0U);
}

TEST(MainThreadDispatcherTest, PostsFromManyThreadsAllArriveAndKeepEachThreadsOrder) {
    constexpr int THREADS = 8;
    constexpr int POSTS = 500;
    MainThreadDispatcher dispatcher;
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < POSTS; ++i) {
                // t and i are copied because the callback runs after the loop and its thread have
                // ended. The push_back happens on the main thread, inside RunPending.
                dispatcher.Post([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(dispatcher.RunPending(), static_cast<std::size_t>(THREADS * POSTS));
    // Threads may interleave in any way, so only the order within one row is checked: 0 to 499.
    for (const std::vector<int>& values : seen) {
        ASSERT_EQ(values.size(), static_cast<std::size_t>(POSTS));
        for (int i = 0; i < POSTS; ++i) {
            EXPECT_EQ(values[i], i);
        }
    }
}

TEST(MainThreadDispatcherTest, ThrowingCallbackLeavesTheRestQueuedAheadOfNewerWork) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> log;
    dispatcher.Post([&] { log.push_back("a"); });
    dispatcher.Post([] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] { log.push_back("c"); });

    // "a" runs, the second callback throws out of RunPending and is used up, and "c" stays queued.
    // With "d" posted behind it, the next call runs two.
    EXPECT_THROW(dispatcher.RunPending(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    dispatcher.Post([&] { log.push_back("d"); });
    EXPECT_EQ(dispatcher.RunPending(), 2U);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(MainThreadDispatcherTest, MisuseIsRejected) {
    MainThreadDispatcher dispatcher;
    EXPECT_THROW(dispatcher.Post(std::function<void()>{}), std::invalid_argument);

    bool threwOffMain = false;
    std::thread worker([&] {
        try {
            // The exception must be caught inside the thread function, since one that escapes it
            // ends the program through std::terminate.
            dispatcher.RunPending();
        } catch (const std::logic_error&) {
            threwOffMain = true;
        }
    });
    worker.join();
    EXPECT_TRUE(threwOffMain);

    bool threwNested = false;
    dispatcher.Post([&] {
        try {
            dispatcher.RunPending();
        } catch (const std::logic_error&) {
            threwNested = true;
        }
    });
    // The outer call is legal. The inner one throws into the callback, which catches it, so
    // nothing reaches this line.
    dispatcher.RunPending();
    EXPECT_TRUE(threwNested);
}

}  // namespace
}  // namespace kit::rx
