#pragma once
// A scene: a named set of root objects, in order. Scenes are made and owned by the SceneRuntime.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class SceneRuntime;

class Scene {
public:
    Scene(SceneRuntime& runtime, std::string name, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// Live scenes run the component life cycle; a template holder is not live.
    bool IsLive() const { return _live; }
    SceneRuntime& Runtime() const { return _runtime; }

    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(_roots.size()); }
    /// The first root object with this name, or null.
    GameObject* FindRoot(std::string_view name) const;
    /// The object at a slash-separated path from the roots ("Level/Ropes/Rope1"), or null.
    GameObject* FindByPath(std::string_view path) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneRuntime;

    SceneRuntime& _runtime;
    std::string _name;
    bool _live;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
