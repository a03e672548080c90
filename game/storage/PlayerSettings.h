#pragma once
// The player's settings record, stored as "playerSettings" in the plain record form. The indexes
// select entries of lists that the settings screen owns; a new record is all zero and false.

#include <cstdint>

#include "engine/storage/JsonRecord.h"

namespace game {

struct PlayerSettings {
    std::int32_t LanguageIndex = 0;
    std::int32_t FontSizeIndex = 0;
    std::int32_t ResolutionIndex = 0;
    bool WindowedMode = false;
    /// Master volume, 0 (silent) to 1 (full).
    float VolumeValue = 0.0f;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;

    static void Describe(engine::JsonRecord<PlayerSettings>& r) {
        r.Member("LanguageIndex", &PlayerSettings::LanguageIndex)
            .Member("FontSizeIndex", &PlayerSettings::FontSizeIndex)
            .Member("ResolutionIndex", &PlayerSettings::ResolutionIndex)
            .Member("WindowedMode", &PlayerSettings::WindowedMode)
            .Member("VolumeValue", &PlayerSettings::VolumeValue);
    }
};

}  // namespace game
