#pragma once
// The system clock, read in UTC and in the device's local time zone.

#include "game/storage/IDateTimeService.h"
#include "kit/di/Deps.h"

namespace game {

class DateTimeService : public IDateTimeService {
public:
    using Inject = kit::di::Deps<>;
    using Interfaces = kit::di::Interfaces<IDateTimeService>;

    DateTimeOffset UtcNow() const override;
    DateTimeOffset Now() const override;
};

}  // namespace game
