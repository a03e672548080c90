#pragma once
// The reader of scene and prefab files (JSON). A file is built in the runtime's template scene,
// where no life-cycle callback runs: objects, transforms, components and their fields, prefab
// instances with their overrides and extra children, then the references between objects. Only
// a scene whose whole file is wired moves into a live scene, so Awake already sees its
// references. Every fault in a file throws SceneFileError naming the file, the object path and
// the field.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;
class SceneRuntime;

class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the reader gets the templates of the prefabs that files instantiate.
class IPrefabSource {
public:
    virtual ~IPrefabSource() = default;
    /// The template of the named prefab; throws SceneFileError when it is missing or broken.
    virtual const GameObject& LoadPrefab(std::string_view name) = 0;
};

/// The roots of a scene file, built and wired in the template scene, not yet in a live scene.
/// What is not moved out is destroyed with this object.
class SceneContent {
public:
    SceneContent(SceneRuntime& runtime, GameObject& holder);
    SceneContent(SceneContent&& other) noexcept;
    SceneContent& operator=(SceneContent&&) = delete;
    SceneContent(const SceneContent&) = delete;
    SceneContent& operator=(const SceneContent&) = delete;
    ~SceneContent();

    /// The file's roots in file order (empty once moved).
    std::vector<GameObject*> Roots() const;
    /// Appends the roots to scene in file order; their life cycle runs once all of them are in
    /// the scene (Awake of the first root can find objects of the last).
    std::vector<GameObject*> MoveInto(Scene& scene);

private:
    SceneRuntime* _runtime;
    Ref<GameObject> _holder;
};

class SceneFile {
public:
    SceneFile(SceneRuntime& runtime, const ComponentRegistry& registry, IPrefabSource& prefabs);

    /// Reads a scene file ({"objects": [...]}) into unplaced content.
    SceneContent ReadScene(const std::filesystem::path& file);
    /// Reads a scene file and appends its roots to scene; returns them in file order.
    std::vector<GameObject*> LoadInto(const std::filesystem::path& file, Scene& scene);
    /// Reads a prefab file ({"root": {...}}) into a new root of the template scene.
    GameObject& ReadPrefab(const std::filesystem::path& file);

    /// The same from text; displayName stands for the file in messages. For tools and tests.
    SceneContent ReadSceneText(std::string_view text, const std::string& displayName);
    GameObject& ReadPrefabText(std::string_view text, const std::string& displayName);

private:
    SceneRuntime& _runtime;
    const ComponentRegistry& _registry;
    IPrefabSource& _prefabs;
};

}  // namespace engine
