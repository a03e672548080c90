/*
 * Records the first start as two preferences, a marker and a time in text form, and reads that
 * time back. SaveFirstStart writes both on the first call, using FormatTime; GetFirstStartTimeUtc
 * turns the text back with ParseTime and keeps the result in memory for later calls. The two text
 * functions must agree on the form, or a stored time becomes unreadable.
 */
#include "game/storage/FirstStartService.h"

#include <cstdio>
#include <stdexcept>

namespace game {

void FirstStartService::SaveFirstStart(std::function<void()> firstStartAction) {
    // The marker's presence decides, not its value, so the false written here still counts as
    // started.
    if (_prefsManager.HasKey(FirstStartKey)) {
        _prefsManager.SetValue(FirstStartKey, false);
    } else {
        _prefsManager.SetValue(FirstStartKey, true);
        if (firstStartAction) {
            firstStartAction();
        }
        // The stored form has no fractions, so the time is cut to whole seconds; it is read after
        // firstStartAction returns.
        const auto now =
            std::chrono::floor<std::chrono::seconds>(_dateTimeService.UtcNow().Instant);
        _prefsManager.SetValue<std::string>(FirstStartTimeKey, FormatTime(now));
    }
    _prefsManager.Save();
}

std::optional<std::chrono::sys_seconds> FirstStartService::GetFirstStartTimeUtc() {
    // Checked ahead of the cached time, so deleting the key gives nothing even after a successful
    // read.
    if (!_prefsManager.HasKey(FirstStartTimeKey)) {
        return std::nullopt;
    }
    if (_firstTimeUtc.has_value()) {
        return _firstTimeUtc;
    }
    const std::string text = _prefsManager.GetValue<std::string>(FirstStartTimeKey);
    _firstTimeUtc = ParseTime(text);
    if (!_firstTimeUtc.has_value()) {
        throw std::invalid_argument(std::string("The preference ") + FirstStartTimeKey +
                                    " holds \"" + text +
                                    "\", which is not a time like 12/31/2024 23:59:07; delete the "
                                    "key to record the first start afresh");
    }
    return _firstTimeUtc;
}

std::string FirstStartService::FormatTime(std::chrono::sys_seconds time) {
    // Splitting at midnight UTC leaves the time of day as the remainder, from 0 to 86399 seconds.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    char text[40] = {};
    std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<std::chrono::sys_seconds> FirstStartService::ParseTime(const std::string& text) {
    unsigned month = 0;
    unsigned day = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int consumed = 0;
    const int fields = std::sscanf(text.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%n", &month, &day, &year,
                                   &hours, &minutes, &seconds, &consumed);
    // %n stores the characters read once all six fields matched. "12/31/2024 23:59:07" gives 19,
    // equal to its size; one more character makes the size 20 and the text is refused.
    if (fields != 6 || static_cast<std::size_t>(consumed) != text.size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // The scan limits digits, not values: 02/30/2024 scans well but ok() refuses it.
    if (!date.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
        seconds > 59) {
        return std::nullopt;
    }
    return std::chrono::sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

}  // namespace game
