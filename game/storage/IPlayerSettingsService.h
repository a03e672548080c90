#pragma once
// The player's settings as stored: read fresh from storage on every read.

#include <optional>

#include "game/storage/PlayerSettings.h"

namespace game {

class IPlayerSettingsService {
public:
    virtual ~IPlayerSettingsService() = default;
    /// The stored settings, read now; nothing when none are stored (defaults are not applied).
    virtual std::optional<::game::PlayerSettings> PlayerSettings() = 0;
    /// Keeps settings and writes them to storage now.
    virtual void SaveSettings(const ::game::PlayerSettings& settings) = 0;
};

}  // namespace game
