#pragma once
// The preference switches and their store keys: each member's name lower-cased ("musicon",
// "soundfxon", "vibrationon"), so keys written by earlier builds keep their meaning.

#include <string>

namespace game {

enum class PlayerPrefsKeys { MusicOn = 0, SoundFxOn = 1, VibrationOn = 2 };

class PlayerPrefsKeysExtension {
public:
    /// The store key of a switch: the member's name lower-cased; an unknown value throws.
    static std::string Value(PlayerPrefsKeys key);
};

}  // namespace game
