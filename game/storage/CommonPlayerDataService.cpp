/*
 * Owns one cached record, loaded on first use, which callers may change through GetData's
 * reference and then Save.
 */
#include "game/storage/CommonPlayerDataService.h"

#include <optional>
#include <utility>

namespace game {

CommonPlayerData& CommonPlayerDataService::GetData() {
    if (_cachedData == nullptr) {
        std::optional<CommonPlayerData> stored = _dao.Load();
        // No file or an unreadable one: a new player's record (first level, no coins).
        _cachedData = std::make_unique<CommonPlayerData>(stored.value_or(CommonPlayerData{}));
    }
    return *_cachedData;
}

void CommonPlayerDataService::Save(const CommonPlayerData& value) {
    // Assigning into the existing object keeps earlier references valid; passing the cached record
    // itself skips the copy.
    if (_cachedData == nullptr) {
        _cachedData = std::make_unique<CommonPlayerData>(value);
    } else if (_cachedData.get() != &value) {
        *_cachedData = value;
    }
    _dao.Save(*_cachedData);
}

void CommonPlayerDataService::Remove() {
    // The old record is retired, not freed, so references to it do not dangle.
    if (_cachedData != nullptr) {
        _retired.push_back(std::move(_cachedData));
    }
    _dao.Remove();
}

}  // namespace game
