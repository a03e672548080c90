/*
 * Converts the level clock between a duration in seconds and its hour, minute and second fields,
 * and prints it.
 */
#include "game/world/Timer.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {
constexpr std::int64_t MillisecondsPerSecond = 1000;
constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t MinutesPerHour = 60;
constexpr std::int64_t HoursPerDay = 24;
}  // namespace

float Timer::ToFloat() const {
    return static_cast<float>(Seconds) + static_cast<float>(Minutes) * 60.0f +
           static_cast<float>(Hours) * 3600.0f;
}

// Replaces the fields rather than adding to them: 3725.5 becomes 3725500 ms, then 3725 whole
// seconds, which split into 1 hour, 2 minutes and 5 seconds.
void Timer::Increment(float timer) {
    // Integer division truncates toward zero, so a negative duration gives negative parts, as a
    // signed time span does.
    const std::int64_t milliseconds =
        std::llround(static_cast<double>(timer) * static_cast<double>(MillisecondsPerSecond));
    const std::int64_t totalSeconds = milliseconds / MillisecondsPerSecond;
    Seconds = static_cast<std::int32_t>(totalSeconds % SecondsPerMinute);
    Minutes = static_cast<std::int32_t>(totalSeconds / SecondsPerMinute % MinutesPerHour);
    Hours =
        static_cast<std::int32_t>(totalSeconds / (SecondsPerMinute * MinutesPerHour) % HoursPerDay);
}

std::string Timer::ToString() const {
    // Two 32-bit numbers take at most 11 characters each, so the text fits with its separator and
    // end mark.
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%02d : %02d", Minutes, Seconds);
    return text;
}

}  // namespace game
