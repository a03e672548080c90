// The order of events every platform keeps, whether jobs run on threads or in the next Poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/BackgroundJobs.h"

namespace engine {
namespace {

// Jobs may append from worker threads while continuations append from the polling thread, so the
// mutex guards each access to the vector.
class Events {
public:
    void Add(const std::string& e) {
        std::lock_guard lock(_mutex);
        _events.push_back(e);
    }
    // Hands back a snapshot taken under the lock, so the checks can search it without holding
    // anything.
    std::vector<std::string> Copy() {
        std::lock_guard lock(_mutex);
        return _events;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _events;
};

// Polls until every job is handled, as frames would; false if that never happens.
bool PollUntilDone(BackgroundJobs& jobs, int& polls) {
    for (int i = 0; i < 1000000 && jobs.PendingCount() > 0; ++i) {
        jobs.Poll();
        // Counted after Poll returns, so a continuation running inside the first Poll still reads
        // 0 and one inside the second reads 1.
        ++polls;
        std::this_thread::yield();
    }
    return jobs.PendingCount() == 0;
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& events, const std::string& e) {
    const auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? -1 : it - events.begin();
}

TEST(BackgroundJobsOrder, EachJobRunsBeforeItsContinuationAndAFailureTakesTheErrorPath) {
    Events events;
    BackgroundJobs jobs;
    jobs.Start([&] { events.Add("job A"); }, [&] { events.Add("then A"); });
    jobs.Start([] { throw std::runtime_error("broken"); }, [&] { events.Add("then B"); },
               [&](const std::string& text) { events.Add("error B: " + text); });
    int polls = 0;
    ASSERT_TRUE(PollUntilDone(jobs, polls));
    const std::vector<std::string> seen = events.Copy();
    // IndexOf gives -1 for an absent entry, which would pass the less-than check below, so
    // presence has to be settled first.
    ASSERT_GE(IndexOf(seen, "job A"), 0);
    EXPECT_LT(IndexOf(seen, "job A"), IndexOf(seen, "then A"));
    EXPECT_GE(IndexOf(seen, "error B: broken"), 0);
    EXPECT_EQ(IndexOf(seen, "then B"), -1);
    // The three entries are job A, then A and error B, so a callback that ran twice would show up
    // here.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(BackgroundJobsOrder, AJobStartedByAContinuationFinishesInALaterPoll) {
    BackgroundJobs jobs;
    int polls = 0;
    int startedInPoll = -1;
    int finishedInPoll = -1;
    jobs.Start([] {},
               [&] {
                   startedInPoll = polls;
                   jobs.Start([] {}, [&] { finishedInPoll = polls; });
               });
    ASSERT_TRUE(PollUntilDone(jobs, polls));
    ASSERT_GE(startedInPoll, 0);
    // A nested continuation run within the same Poll would read the same count, for example 0 and
    // 0, and one that never ran would leave -1; both fail this comparison.
    EXPECT_GT(finishedInPoll, startedInPoll);
}

TEST(BackgroundJobsOrder, AnAbandonedJobNeverRunsItsContinuation) {
    BackgroundJobs jobs;
    bool continued = false;
    const auto id = jobs.Start([] {}, [&] { continued = true; });
    jobs.Abandon(id);
    int polls = 0;
    ASSERT_TRUE(PollUntilDone(jobs, polls));
    EXPECT_FALSE(continued);
}

}  // namespace
}  // namespace engine
