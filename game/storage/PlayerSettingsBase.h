#pragma once
// The default settings as a data asset: one settings record in the plain record form, e.g.
// {"LanguageIndex":0,"FontSizeIndex":1,"ResolutionIndex":0,"WindowedMode":true,"VolumeValue":0.8}.
// Members missing from the asset stay zero or false.

#include <filesystem>
#include <string_view>

#include "engine/storage/IFileSystem.h"
#include "game/storage/IPlayerSettingsBase.h"
#include "kit/di/Deps.h"

namespace game {

class PlayerSettingsBase : public IPlayerSettingsBase {
public:
    using Inject = kit::di::Deps<PlayerSettings>;
    using Interfaces = kit::di::Interfaces<IPlayerSettingsBase>;

    explicit PlayerSettingsBase(PlayerSettings settings) : playerSettings(settings) {}

    /// Reads the asset's JSON text; std::invalid_argument naming source when it is not a
    /// settings record.
    static PlayerSettingsBase FromJson(std::string_view text, std::string_view source);
    /// Reads the asset file; std::invalid_argument naming the file when it is missing or not a
    /// settings record.
    static PlayerSettingsBase FromFile(engine::IFileSystem& fs, const std::filesystem::path& file);

    PlayerSettings DefaultSettings() const override { return playerSettings; }

    /// The default settings held by the asset.
    PlayerSettings playerSettings;
};

}  // namespace game
