#include "game/storage/DateTimeService.h"

#include <ctime>

namespace game {

namespace {

/// The local zone's offset from UTC at instant, from the C library (honours TZ).
std::chrono::minutes LocalOffset(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::minutes(0);  // no zone information: the wall clock is UTC
    }
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

}  // namespace

DateTimeOffset DateTimeService::UtcNow() const {
    return DateTimeOffset{std::chrono::system_clock::now(), std::chrono::minutes(0)};
}

DateTimeOffset DateTimeService::Now() const {
    const auto instant = std::chrono::system_clock::now();
    return DateTimeOffset{instant, LocalOffset(instant)};
}

}  // namespace game
