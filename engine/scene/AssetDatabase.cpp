/*
 * Turns asset names into JSON paths and keeps one template object per prefab name. LoadPrefab
 * answers from the cache or reads the file through Reader, which hands this database back as the
 * source of nested prefabs, so loading can re-enter itself; the _loading stack spots cycles. Cache
 * entries hold a Ref that reads null once the object is destroyed, so each use checks it. Handles
 * share a pin that the cache only watches weakly, and ReleaseUnused frees templates whose pin has
 * expired.
 */
#include "engine/scene/AssetDatabase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {

void CheckName(std::string_view name, const char* what) {
    if (name.empty()) {
        throw std::invalid_argument(std::string("A ") + what + " name cannot be empty.");
    }
}

// Pops the prefab being read even when reading fails.
class LoadingGuard {
public:
    // Stores its own copy of the name, so the stack does not depend on the caller's view.
    LoadingGuard(std::vector<std::string>& stack, std::string_view name) : _stack(stack) {
        _stack.emplace_back(name);
    }
    ~LoadingGuard() { _stack.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    std::vector<std::string>& _stack;
};

}  // namespace

const GameObject& PrefabHandle::Get() const {
    // There are two ways to fail: no pin at all (a default handle), or a pin whose Ref now reads
    // null because the template was destroyed.
    const GameObject* object = _pin ? _pin->Get() : nullptr;
    if (object == nullptr) {
        throw std::logic_error(_pin ? "This prefab handle outlived the asset database that "
                                      "loaded its template."
                                    : "This prefab handle is empty; get one from "
                                      "AssetDatabase::AcquirePrefab.");
    }
    return *object;
}

AssetDatabase::AssetDatabase(std::filesystem::path root, SceneRuntime& runtime,
                             const ComponentRegistry& registry)
    : _root(std::move(root)), _runtime(runtime), _registry(registry) {}

AssetDatabase::~AssetDatabase() {
    // The runtime may be gone already; then its templates went with it and the refs read null.
    for (auto& [name, entry] : _prefabs) {
        if (GameObject* object = entry.Template.Get()) {
            _runtime.DestroyImmediate(*object);
        }
    }
}

std::filesystem::path AssetDatabase::ScenePath(std::string_view name) const {
    return _root / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path AssetDatabase::PrefabPath(std::string_view name) const {
    // substr clamps to the name's length, so names shorter than the prefix just fail the
    // comparison. "views/MainMenu" becomes root/views/MainMenu.json.
    if (name.substr(0, ViewPrefix.size()) == ViewPrefix) {
        return ViewPath(name.substr(ViewPrefix.size()));
    }
    return _root / "prefabs" / (std::string(name) + ".json");
}

std::filesystem::path AssetDatabase::ViewPath(std::string_view name) const {
    return _root / "views" / (std::string(name) + ".json");
}

bool AssetDatabase::SceneExists(std::string_view name) const {
    std::error_code ec;
    // The error_code overload reports file system errors as false instead of throwing. An empty
    // name would otherwise look for a file called ".json".
    return !name.empty() && std::filesystem::is_regular_file(ScenePath(name), ec);
}

bool AssetDatabase::PrefabExists(std::string_view name) const {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(PrefabPath(name), ec);
}

const GameObject& AssetDatabase::LoadPrefab(std::string_view name) {
    CheckName(name, "prefab");
    if (const auto it = _prefabs.find(name); it != _prefabs.end()) {
        if (const GameObject* cached = it->second.Template.Get()) {
            return *cached;
        }
        _prefabs.erase(it);  // destroyed behind our back: read it again
    }
    // A prefab enters the cache only after its read finishes, so one still being read gets past
    // the lookup above and is caught here.
    if (std::find(_loading.begin(), _loading.end(), name) != _loading.end()) {
        std::string chain;
        // Starts at the repeated name, leaving out the prefabs that led to it: with X, A, B on the
        // stack and A requested, the chain reads "A -> B -> A".
        const auto first = std::find(_loading.begin(), _loading.end(), name);
        for (auto it = first; it != _loading.end(); ++it) {
            chain += *it + " -> ";
        }
        throw SceneFileError("Prefab " + std::string(name) + " includes itself: " + chain +
                             std::string(name));
    }
    if (!PrefabExists(name)) {
        throw SceneFileError("there is no prefab \"" + std::string(name) + "\" (no file " +
                             PrefabPath(name).generic_string() + ")");
    }
    GameObject* read = nullptr;
    {
        // Nested prefabs call LoadPrefab during this read, so the name must be on the stack before
        // it starts.
        LoadingGuard guard(_loading, name);
        read = &Reader().ReadPrefab(PrefabPath(name));
    }
    // Reached only when the read succeeded; a failed one leaves no entry, and the next call tries
    // the file again.
    _prefabs[std::string(name)] = Entry{read, {}};
    return *read;
}

PrefabHandle AssetDatabase::AcquirePrefab(std::string_view name) {
    LoadPrefab(name);
    // LoadPrefab either threw or left an entry under this name, so find cannot miss.
    Entry& entry = _prefabs.find(name)->second;
    // While any handle lives, new ones join its pin. A second pin would replace the first in the
    // entry, and handles on the first would no longer protect the template.
    std::shared_ptr<const Ref<GameObject>> pin = entry.Pin.lock();
    if (!pin) {
        pin = std::make_shared<const Ref<GameObject>>(entry.Template);
        entry.Pin = pin;
    }
    return PrefabHandle(std::move(pin));
}

bool AssetDatabase::IsCached(std::string_view name) const {
    const auto it = _prefabs.find(name);
    return it != _prefabs.end() && it->second.Template.Get() != nullptr;
}

std::vector<std::string> AssetDatabase::CachedPrefabs() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _prefabs) {
        if (entry.Template.Get() != nullptr) {
            names.push_back(name);
        }
    }
    return names;
}

std::size_t AssetDatabase::ReleaseUnused() {
    std::size_t released = 0;
    for (auto it = _prefabs.begin(); it != _prefabs.end();) {
        // Kept only if a handle still holds the pin and the object exists. Entries whose object is
        // already gone are erased too, but not counted.
        if (!it->second.Pin.expired() && it->second.Template.Get() != nullptr) {
            ++it;
            continue;
        }
        if (GameObject* object = it->second.Template.Get()) {
            _runtime.DestroyImmediate(*object);
            ++released;
        }
        // erase returns the next entry, which keeps the loop valid while the map shrinks.
        it = _prefabs.erase(it);
    }
    return released;
}

}  // namespace engine
