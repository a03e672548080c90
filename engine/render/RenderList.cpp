#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {

template <typename T>
bool Take(Component* c, std::vector<T*>& into) {
    if (auto* t = dynamic_cast<T*>(c)) {
        into.push_back(t);
        return true;
    }
    return false;
}

}  // namespace

void RenderList::Clear() {
    Cameras.clear();
    Lights.clear();
    Meshes.clear();
    Lines.clear();
    Trails.clear();
    Animators.clear();
}

void RenderList::Collect(SceneRuntime& runtime) {
    Clear();
    std::vector<Scene*> scenes = runtime.Scenes();
    scenes.push_back(&runtime.PersistentScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [this](const GameObject& o) {
                for (const auto& owned : o.Components()) {
                    Component* c = owned.get();
                    if (!c->IsActiveAndEnabled()) {
                        continue;
                    }
                    Take(c, Meshes) || Take(c, Lines) || Take(c, Trails) || Take(c, Cameras) ||
                        Take(c, Lights) || Take(c, Animators);
                }
                return true;
            });
        }
    }
    std::stable_sort(Cameras.begin(), Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

}  // namespace engine
