/*
 * Builds the effect list from a JSON description and looks templates up by name. ReadFile parses
 * the file and passes the result to Read, which moves the loaded entries into a new registry owned
 * by the caller.
 */
#include "game/world/FxBase.h"

#include <utility>

#include "game/world/TemplateRegistryReader.h"
#include "game/world/WorldError.h"

namespace game {

std::unique_ptr<FxBase> FxBase::Read(engine::AssetDatabase& assets,
                                     const nlohmann::json& description) {
    std::vector<Fx> entries;
    for (detail::TemplateEntry& entry :
         detail::ReadTemplateEntries(assets, description, "FxBase", "Fxs", "Fx")) {
        entries.push_back({std::move(entry.Name), std::move(entry.Template)});
    }
    return std::make_unique<FxBase>(std::move(entries));
}

std::unique_ptr<FxBase> FxBase::ReadFile(engine::AssetDatabase& assets,
                                         const std::filesystem::path& file) {
    return Read(assets, detail::ReadDescriptionFile(file, "FxBase"));
}

const engine::GameObject& FxBase::Get(const std::string& key) const {
    // A linear scan with exact, case-sensitive comparison; when two entries share a name, the
    // earlier one wins and the later is never returned.
    for (const Fx& fx : Fxs) {
        if (fx.Name == key) {
            return fx.Template.Get();
        }
    }
    ThrowLogged("[FxBase] Can't find FX with name: " + key);
}

}  // namespace game
