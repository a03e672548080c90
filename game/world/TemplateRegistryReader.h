#pragma once
// Reads the description of a template registry (PrefabsBase, FxBase): an array of entries, each
// a name and the prefab file that holds its template.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/scene/AssetDatabase.h"

namespace game::detail {

struct TemplateEntry {
    std::string Name;
    engine::PrefabHandle Template;
};

/// The entries of description[listKey]; each entry is {"Name": ..., templateKey: <prefab>}.
/// Throws std::runtime_error naming the registry and the entry for a malformed description.
std::vector<TemplateEntry> ReadTemplateEntries(engine::AssetDatabase& assets,
                                               const nlohmann::json& description,
                                               const std::string& registry,
                                               const std::string& listKey,
                                               const std::string& templateKey);

/// The JSON of a description file; throws std::runtime_error naming the file when it cannot be
/// read or parsed.
nlohmann::json ReadDescriptionFile(const std::filesystem::path& file, const std::string& registry);

}  // namespace game::detail
