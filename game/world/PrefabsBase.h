#pragma once
// The registry of object templates, a data asset: entries of a name and a template, read from a
// small description whose templates are prefab files of the asset database:
//
//   {"prefabs": [{"Name": "MainCamera", "Prefab": "MainCamera"}, {"Name": "Cutter", ...}]}
//
// The registry holds each template (a PrefabHandle), so releasing unused assets keeps them.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/scene/AssetDatabase.h"

namespace game {

class IPrefabsBase {
public:
    virtual ~IPrefabsBase() = default;
    /// The template of the first entry named name (exact, case-sensitive). Logs and throws
    /// "[PrefabsBase] Can't find prefab with name: <name>" when there is none.
    virtual const engine::GameObject& Get(const std::string& name) const = 0;
    /// The template of the first entry named name, or null; logs nothing.
    virtual const engine::GameObject* Find(const std::string& name) const = 0;
};

class PrefabsBase : public IPrefabsBase {
public:
    struct Prefab {
        std::string Name;
        engine::PrefabHandle Template;
    };

    explicit PrefabsBase(std::vector<Prefab> entries) : prefabs(std::move(entries)) {}

    /// Reads a description (see above), loading every named prefab file from assets. Throws for
    /// a malformed description and for missing or broken prefab files.
    static std::unique_ptr<PrefabsBase> Read(engine::AssetDatabase& assets,
                                             const nlohmann::json& description);
    /// The same from a description file.
    static std::unique_ptr<PrefabsBase> ReadFile(engine::AssetDatabase& assets,
                                                 const std::filesystem::path& file);

    const engine::GameObject& Get(const std::string& name) const override;
    const engine::GameObject* Find(const std::string& name) const override;

    std::vector<Prefab> prefabs;
};

}  // namespace game
