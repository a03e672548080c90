/*
 * Builds the default settings from JSON: FromFile reads the asset and passes its text to FromJson,
 * with the path as the source named in errors.
 */
#include "game/storage/PlayerSettingsBase.h"

#include <stdexcept>
#include <string>

#include "engine/storage/JsonError.h"
#include "engine/storage/JsonUtility.h"

namespace game {

PlayerSettingsBase PlayerSettingsBase::FromJson(std::string_view text, std::string_view source) {
    try {
        return PlayerSettingsBase(engine::JsonUtility::FromJson<PlayerSettings>(text));
    } catch (const engine::JsonError& e) {
        // Only a JsonError is translated; its own message is kept inside the new one.
        throw std::invalid_argument("The default settings " + std::string(source) +
                                    " are not a settings record (" + e.what() +
                                    "); fix the asset's JSON");
    }
}

PlayerSettingsBase PlayerSettingsBase::FromFile(engine::IFileSystem& fs,
                                                const std::filesystem::path& file) {
    // A missing asset gets its own message; a failing read below is not caught here.
    if (!fs.Exists(file)) {
        throw std::invalid_argument("The default settings asset " + file.string() +
                                    " does not exist; add it or pass the settings in code");
    }
    return FromJson(engine::ToText(fs.ReadAllBytes(file)), file.string());
}

}  // namespace game
