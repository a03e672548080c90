#pragma once
// The game's data folder: scene files by name, and prefab templates read from prefab files,
// read once and cached. Templates live in the runtime's template scene, which is not live, so
// they never run callbacks; they keep the active flags their files give them.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneFile.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class SceneRuntime;

/// Keeps a cached prefab template from being released while the handle (or a copy) lives.
class PrefabHandle {
public:
    PrefabHandle() = default;
    /// The template; throws if the handle is empty or its asset database is gone.
    const GameObject& Get() const;
    explicit operator bool() const { return _pin && _pin->Get() != nullptr; }

private:
    friend class AssetDatabase;
    explicit PrefabHandle(std::shared_ptr<const Ref<GameObject>> pin) : _pin(std::move(pin)) {}
    std::shared_ptr<const Ref<GameObject>> _pin;
};

class AssetDatabase : public IPrefabSource {
public:
    /// Prefab names with this prefix are UI views, read from root/views/ ("views/MainMenu").
    static constexpr std::string_view ViewPrefix = "views/";

    /// root is the assets folder, holding scenes/<Name>.json, prefabs/<Name>.json and
    /// views/<Name>.json.
    AssetDatabase(std::filesystem::path root, SceneRuntime& runtime,
                  const ComponentRegistry& registry);
    ~AssetDatabase() override;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    SceneRuntime& Runtime() const { return _runtime; }
    const ComponentRegistry& Registry() const { return _registry; }

    /// root/scenes/<name>.json
    std::filesystem::path ScenePath(std::string_view name) const;
    /// root/prefabs/<name>.json, or root/views/<view>.json for a name "views/<view>".
    std::filesystem::path PrefabPath(std::string_view name) const;
    /// root/views/<name>.json: the file of the view template LoadView reads.
    std::filesystem::path ViewPath(std::string_view name) const;
    bool SceneExists(std::string_view name) const;
    bool PrefabExists(std::string_view name) const;

    /// The prefab's template, read on first use. The reference stays valid until the next
    /// ReleaseUnused, unless a PrefabHandle holds the prefab. Throws SceneFileError for a
    /// missing or broken file and for a prefab that includes itself.
    const GameObject& LoadPrefab(std::string_view name) override;
    /// LoadPrefab, and a handle that keeps the template through ReleaseUnused.
    PrefabHandle AcquirePrefab(std::string_view name);
    /// A view template (a prefab file of assets/views): LoadPrefab("views/" + name).
    const GameObject& LoadView(std::string_view name) {
        return LoadPrefab(std::string(ViewPrefix) + std::string(name));
    }
    bool IsCached(std::string_view name) const;
    /// Names of the cached prefabs, in alphabetical order.
    std::vector<std::string> CachedPrefabs() const;
    /// Frees every cached template that no PrefabHandle holds; returns how many were freed.
    /// Objects copied from a template are independent of it, so scenes never hold templates.
    std::size_t ReleaseUnused();

    /// A reader of scene files that takes its prefabs from this database.
    SceneFile Reader() { return SceneFile(_runtime, _registry, *this); }

private:
    struct Entry {
        Ref<GameObject> Template;
        std::weak_ptr<const Ref<GameObject>> Pin;
    };

    std::filesystem::path _root;
    SceneRuntime& _runtime;
    const ComponentRegistry& _registry;
    std::map<std::string, Entry, std::less<>> _prefabs;
    std::vector<std::string> _loading;  // prefabs being read, outermost first: finds cycles
};

}  // namespace engine
