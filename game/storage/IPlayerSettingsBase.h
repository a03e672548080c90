#pragma once
// The default settings of the game, as data.

#include "game/storage/PlayerSettings.h"

namespace game {

class IPlayerSettingsBase {
public:
    virtual ~IPlayerSettingsBase() = default;
    /// The settings a player starts with.
    virtual PlayerSettings DefaultSettings() const = 0;
};

}  // namespace game
