/*
 * Turns a JSON description into an ordered list of named templates and answers lookups by scanning
 * that list.
 */
#include "game/world/PrefabsBase.h"

#include <utility>

#include "game/world/TemplateRegistryReader.h"
#include "game/world/WorldError.h"

namespace game {

std::unique_ptr<PrefabsBase> PrefabsBase::Read(engine::AssetDatabase& assets,
                                               const nlohmann::json& description) {
    std::vector<Prefab> entries;
    // Entries keep the description's order and duplicate names are not refused: with two entries
    // named "Cutter", lookups reach only the earlier one. A throw while reading leaves no
    // half-filled registry, since the object is built last.
    for (detail::TemplateEntry& entry :
         detail::ReadTemplateEntries(assets, description, "PrefabsBase", "prefabs", "Prefab")) {
        entries.push_back({std::move(entry.Name), std::move(entry.Template)});
    }
    return std::make_unique<PrefabsBase>(std::move(entries));
}

std::unique_ptr<PrefabsBase> PrefabsBase::ReadFile(engine::AssetDatabase& assets,
                                                   const std::filesystem::path& file) {
    return Read(assets, detail::ReadDescriptionFile(file, "PrefabsBase"));
}

const engine::GameObject& PrefabsBase::Get(const std::string& name) const {
    if (const engine::GameObject* found = Find(name)) {
        return *found;
    }
    // Has to leave by exception, as no reference exists to return here.
    ThrowLogged("[PrefabsBase] Can't find prefab with name: " + name);
}

const engine::GameObject* PrefabsBase::Find(const std::string& name) const {
    for (const Prefab& prefab : prefabs) {
        if (prefab.Name == name) {
            return &prefab.Template.Get();
        }
    }
    return nullptr;
}

}  // namespace game
