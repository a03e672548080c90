/*
 * Looks up the root objects of a scene and, by path, their descendants. FindByPath resolves the
 * first name through FindRoot and leaves the rest to that root's Transform. The pointers returned
 * are borrowed; the scene keeps ownership.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneRuntime.h"

namespace engine {

Scene::Scene(SceneRuntime& runtime, std::string name, bool live)
    : _runtime(runtime), _name(std::move(name)), _live(live) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) {
        out.push_back(r.get());
    }
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : _roots) {
        if (r->Name() == name) {
            return r.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    // Without a slash, substr(0, npos) is the whole path, so "Level" is simply a root name.
    GameObject* root = FindRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) {
        return root;
    }
    Transform* t = root->GetTransform().Find(path.substr(slash + 1));
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

}  // namespace engine
