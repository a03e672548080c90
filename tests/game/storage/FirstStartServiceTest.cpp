/*
 * Covers recording the first start of the game in the preferences and reading that time back. A
 * fixed clock supplies the time and a counting store shows how often data is saved. Later runs are
 * imitated by building new service objects over the same store, since each service object keeps
 * its own cached time.
 */
#include "game/storage/FirstStartService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "game/storage/InMemoryPlayerPrefsManager.h"

namespace game {
namespace {

using namespace std::chrono;

/// A clock standing at a chosen instant.
class FixedClock : public IDateTimeService {
public:
    system_clock::time_point At{};
    DateTimeOffset UtcNow() const override { return {At, minutes(0)}; }
    // The instant is the same as in UtcNow but the offset is an hour, so storing local clock time
    // by mistake would show as 08:05:09 instead of 07:05:09.
    DateTimeOffset Now() const override { return {At, minutes(60)}; }
};

/// Counts the store's saves.
class CountingPrefs : public InMemoryPlayerPrefsManager {
public:
    int Saves = 0;
    // Only counts; values are already readable from memory without a save.
    void Save() override { ++Saves; }
};

class FirstStartServiceTest : public ::testing::Test {
protected:
    CountingPrefs prefs;
    FixedClock clock;
    FirstStartService service{prefs, clock};

    void SetUp() override {
        // The 700 milliseconds are there to be lost: the stored text has whole seconds, and the
        // time read back must match it.
        clock.At =
            sys_days(year(2024) / 3 / 9) + hours(7) + minutes(5) + seconds(9) + milliseconds(700);
    }
};

TEST_F(FirstStartServiceTest, TheFirstRunCallsTheActionAndStoresTheTime) {
    int calls = 0;
    service.SaveFirstStart([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(prefs.GetValue<bool>("Game.FirstStart"));
    EXPECT_EQ(prefs.GetValue<std::string>("Game.FirstStartTime"), "03/09/2024 07:05:09");
    EXPECT_EQ(prefs.Saves, 1);
    EXPECT_EQ(service.GetFirstStartTimeUtc(),
              sys_days(year(2024) / 3 / 9) + hours(7) + minutes(5) + seconds(9));
}

TEST_F(FirstStartServiceTest, LaterRunsOnlyWriteFalseAndNeverCallTheAction) {
    service.SaveFirstStart({});  // no action given: fine
    const std::string stored = prefs.GetValue<std::string>("Game.FirstStartTime");
    // Moves the clock two days on, so a rewritten start time would differ from the stored one.
    clock.At += hours(48);
    int calls = 0;
    for (int run = 0; run < 2; ++run) {
        FirstStartService later(prefs, clock);
        later.SaveFirstStart([&] { ++calls; });
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(prefs.GetValue<bool>("Game.FirstStart"));
    EXPECT_EQ(prefs.GetValue<std::string>("Game.FirstStartTime"), stored);
    // One save from the first start and one from each of the two later runs.
    EXPECT_EQ(prefs.Saves, 3);
}

TEST_F(FirstStartServiceTest, TheTimeIsNothingBeforeAFirstStartAndCachedAfterwards) {
    // Finding nothing is not cached, so the value set next is picked up by this same service.
    EXPECT_EQ(service.GetFirstStartTimeUtc(), std::nullopt);
    prefs.SetValue("Game.FirstStartTime", "12/31/2023 23:59:07");
    const auto expected = sys_days(year(2023) / 12 / 31) + hours(23) + minutes(59) + seconds(7);
    EXPECT_EQ(service.GetFirstStartTimeUtc(), expected);
    prefs.SetValue("Game.FirstStartTime", "1/2/2020 3:04:05");
    EXPECT_EQ(service.GetFirstStartTimeUtc(), expected);  // the cache answers
    // A new service has no cache and reads the changed text, which also shows that one-digit
    // months, days and hours are accepted.
    EXPECT_EQ(FirstStartService(prefs, clock).GetFirstStartTimeUtc(),
              sys_days(year(2020) / 1 / 2) + hours(3) + minutes(4) + seconds(5));
    // The missing key wins over the cached time.
    prefs.DeleteKey("Game.FirstStartTime");
    EXPECT_EQ(service.GetFirstStartTimeUtc(), std::nullopt);
}

TEST_F(FirstStartServiceTest, AStoredTimeInAnotherFormIsReported) {
    // Among these are another field order, a day February does not have, hour 24 and trailing text
    // after a valid time.
    for (const char* text : {"2024-03-09 07:05:09", "02/30/2024 10:00:00", "03/09/2024 24:00:00",
                             "03/09/2024 07:05:09 PM", ""}) {
        prefs.SetValue("Game.FirstStartTime", text);
        // A new service for each text keeps a cached time from hiding the error.
        EXPECT_THROW(FirstStartService(prefs, clock).GetFirstStartTimeUtc(), std::invalid_argument)
            << text;
    }
}

}  // namespace
}  // namespace game
