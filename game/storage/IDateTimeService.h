#pragma once
// The clock, behind an interface so that tests choose the time.

#include "game/storage/DateTimeOffset.h"

namespace game {

class IDateTimeService {
public:
    virtual ~IDateTimeService() = default;
    /// The current time in UTC (offset zero).
    virtual DateTimeOffset UtcNow() const = 0;
    /// The current time with the device's local offset from UTC.
    virtual DateTimeOffset Now() const = 0;
};

}  // namespace game
