/*
 * Gives each preference switch its fixed store key; changing a returned text would orphan values
 * already saved under it.
 */
#include "game/storage/PlayerPrefsKeys.h"

#include <stdexcept>

namespace game {

std::string PlayerPrefsKeysExtension::Value(PlayerPrefsKeys key) {
    switch (key) {
        case PlayerPrefsKeys::MusicOn:
            return "musicon";
        case PlayerPrefsKeys::SoundFxOn:
            return "soundfxon";
        case PlayerPrefsKeys::VibrationOn:
            return "vibrationon";
    }
    // Reached by a number cast to the enum without a matching case, such as 3.
    throw std::invalid_argument("PlayerPrefsKeys value " + std::to_string(static_cast<int>(key)) +
                                " has no store key; add it to PlayerPrefsKeysExtension::Value");
}

}  // namespace game
