#pragma once
// An instant together with the offset from UTC of the clock that read it, so that one value
// answers both "when" (for intervals and Unix seconds) and "what did the wall clock show".

#include <chrono>
#include <cstdint>

namespace game {

struct DateTimeOffset {
    /// The instant, independent of any time zone.
    std::chrono::system_clock::time_point Instant{};
    /// Local wall-clock time minus UTC at that instant; zero for a UTC reading.
    std::chrono::minutes Offset{0};

    /// Whole seconds since 1970-01-01 00:00:00 UTC (rounded towards the past).
    std::int64_t ToUnixTimeSeconds() const {
        return std::chrono::floor<std::chrono::seconds>(Instant).time_since_epoch().count();
    }
    /// The wall-clock reading: the instant shifted by the offset, as a date-time without offset.
    std::chrono::system_clock::time_point ClockTime() const { return Instant + Offset; }

    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
};

}  // namespace game
