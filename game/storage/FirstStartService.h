#pragma once
// Remembers the first start of the game on this device: a marker and the time in the preference
// store. Library service; the game's own scopes do not bind it.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "game/storage/IDateTimeService.h"
#include "game/storage/IFirstStartService.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "kit/di/Deps.h"

namespace game {

class FirstStartService : public IFirstStartService {
public:
    static constexpr const char* FirstStartKey = "Game.FirstStart";
    static constexpr const char* FirstStartTimeKey = "Game.FirstStartTime";

    using Inject = kit::di::Deps<IPlayerPrefsManager&, IDateTimeService&>;
    using Interfaces = kit::di::Interfaces<IFirstStartService>;

    /// Both are not owned and must outlive this service.
    FirstStartService(IPlayerPrefsManager& prefsManager, IDateTimeService& dateTimeService)
        : _prefsManager(prefsManager), _dateTimeService(dateTimeService) {}

    void SaveFirstStart(std::function<void()> firstStartAction) override;
    /// Throws std::invalid_argument when the stored time is not in the stored form.
    std::optional<std::chrono::sys_seconds> GetFirstStartTimeUtc() override;

    /// The stored form of a time: month/day/year and 24-hour time, "12/31/2024 23:59:07".
    static std::string FormatTime(std::chrono::sys_seconds time);
    /// Reads the stored form back (one- or two-digit month, day and hour accepted); nothing for
    /// other text or an impossible date.
    static std::optional<std::chrono::sys_seconds> ParseTime(const std::string& text);

private:
    IPlayerPrefsManager& _prefsManager;
    IDateTimeService& _dateTimeService;
    std::optional<std::chrono::sys_seconds> _firstTimeUtc;
};

}  // namespace game
