/*
 * Checks that the clock hands out instants paired with an offset, zero for UTC and the process
 * time zone's for local time. The zone comes from the TZ variable, so a guard fixes it before the
 * clock is read and restores it when the test ends.
 */
#include "game/storage/DateTimeService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace game {
namespace {

using namespace std::chrono;

/// Sets TZ for one test and puts the old value back.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        // An unset variable is removed again rather than set to empty text, which would select UTC
        // instead of the system's zone.
        if (_old) {
            ::setenv("TZ", _old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(DateTimeServiceTest, UtcHasNoOffsetAndLocalTimeCarriesTheZonesOffset) {
    // POSIX counts the offset westwards, hence the minus sign for an eastern zone.
    ZoneGuard zone("XST-3");  // three hours east of UTC, no summer time
    DateTimeService clock;
    const auto before = system_clock::now();
    const DateTimeOffset utc = clock.UtcNow();
    const DateTimeOffset local = clock.Now();
    const auto after = system_clock::now();

    EXPECT_EQ(utc.Offset, minutes(0));
    EXPECT_EQ(local.Offset, hours(3));
    EXPECT_LE(before, utc.Instant);
    EXPECT_LE(local.Instant, after);
    EXPECT_EQ(local.ClockTime() - local.Instant, hours(3));
}

TEST(DateTimeOffsetTest, UnixSecondsRoundTowardsThePast) {
    // 1700000000.999 s must give 1700000000; rounding to the nearest second would give 1700000001.
    const DateTimeOffset t{system_clock::time_point(seconds(1700000000) + milliseconds(999)),
                           minutes(0)};
    EXPECT_EQ(t.ToUnixTimeSeconds(), 1700000000);
}

}  // namespace
}  // namespace game
