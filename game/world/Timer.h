#pragma once
// The value of the level clock: hours, minutes and seconds.

#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace game {

struct Timer {
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    constexpr Timer() = default;
    /// Note the order: minutes, seconds, then hours.
    constexpr Timer(std::int32_t minutes, std::int32_t seconds, std::int32_t hours)
        : Hours(hours), Minutes(minutes), Seconds(seconds) {}

    /// The stored form: {"Hours", "Minutes", "Seconds"}, zeros left out.
    static void Describe(engine::JsonRecord<Timer>& r) {
        r.Member("Hours", &Timer::Hours)
            .Member("Minutes", &Timer::Minutes)
            .Member("Seconds", &Timer::Seconds);
    }

    /// Seconds + Minutes * 60 + Hours * 3600.
    float ToFloat() const;
    /// Seconds + Minutes * 60; the hours are not counted.
    std::int32_t ToInt() const { return Seconds + Minutes * 60; }
    /// Sets the fields from a duration in seconds, rounded to the nearest millisecond; whole
    /// days are dropped, so the clock starts again at 0 after 24 hours.
    void Increment(float timer);
    /// "MM : SS", each with at least two digits.
    std::string ToString() const;
    /// Whether each field is one a running level clock shows: hours 0-23 (whole days are
    /// dropped), minutes and seconds 0-59. Stored clocks outside it are not trusted.
    constexpr bool IsClockValue() const {
        return Hours >= 0 && Hours < 24 && Minutes >= 0 && Minutes < 60 && Seconds >= 0 &&
               Seconds < 60;
    }
    /// Equal minutes and seconds; the hours are not compared.
    bool Equals(const Timer& other) const {
        return Minutes == other.Minutes && Seconds == other.Seconds;
    }

    /// All three fields; Equals is the clock's looser comparison.
    friend constexpr bool operator==(const Timer&, const Timer&) = default;

    static constexpr Timer Zero() { return Timer(0, 0, 0); }
    static constexpr Timer Max() { return Timer(2147483647, 2147483647, 2147483647); }
};

}  // namespace game
