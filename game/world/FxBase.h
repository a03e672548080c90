#pragma once
// The registry of effect templates, a data asset read like PrefabsBase's:
//
//   {"Fxs": [{"Name": "ArrowTrail", "Fx": "ArrowTrail"}]}
//
// The game looks nothing up in it yet; the spawn service holds it.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/scene/AssetDatabase.h"

namespace game {

class IFxBase {
public:
    virtual ~IFxBase() = default;
    /// The template of the first entry named key. Logs and throws
    /// "[FxBase] Can't find FX with name: <key>" when there is none.
    virtual const engine::GameObject& Get(const std::string& key) const = 0;
};

class FxBase : public IFxBase {
public:
    struct Fx {
        std::string Name;
        engine::PrefabHandle Template;
    };

    explicit FxBase(std::vector<Fx> entries) : Fxs(std::move(entries)) {}

    /// Reads a description (see above), loading every named prefab file from assets.
    static std::unique_ptr<FxBase> Read(engine::AssetDatabase& assets,
                                        const nlohmann::json& description);
    static std::unique_ptr<FxBase> ReadFile(engine::AssetDatabase& assets,
                                            const std::filesystem::path& file);

    const engine::GameObject& Get(const std::string& key) const override;

    std::vector<Fx> Fxs;
};

}  // namespace game
