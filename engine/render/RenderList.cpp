/*
 * Sorts the live components of the runtime's scenes into typed lists for one frame. Collect walks
 * the hierarchies, asks RoleOf which list a component belongs to, and Put converts the pointer and
 * appends it. The lists hold plain pointers and own nothing, so they must be refilled after
 * components are destroyed.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {

// What a component is to the renderer, worked out once per concrete type: the list it goes in
// (the first that fits, in the order below) and the offset to that base.
struct Role {
    int List = -1;
    // Bytes from the Component base to the listed type within the same object.
    std::ptrdiff_t Offset = 0;
};

template <typename T>
bool Fits(Component* c, int list, Role& role) {
    // Role is written only on a match, so a type that fits nothing keeps List at -1.
    if (auto* t = dynamic_cast<T*>(c)) {
        role = {list, reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)};
        return true;
    }
    return false;
}

// Runs the dynamic_casts once per concrete type and thread, and remembers misses too. The offset
// can be reused because a base sits at the same place in every complete object of one type. The
// returned reference survives later insertions, since unordered_map does not move its elements.
const Role& RoleOf(Component* c) {
    thread_local std::unordered_map<const std::type_info*, Role> roles;
    const std::type_info* type = &typeid(*c);
    auto it = roles.find(type);
    if (it == roles.end()) {
        Role role;
        Fits<MeshRenderer>(c, 0, role) || Fits<LineRenderer>(c, 1, role) ||
            Fits<TrailRenderer>(c, 2, role) || Fits<Camera>(c, 3, role) ||
            Fits<Light>(c, 4, role) || Fits<Animator>(c, 5, role);
        it = roles.emplace(type, role).first;
    }
    return it->second;
}

template <typename T>
void Put(Component* c, const Role& role, std::vector<T*>& into) {
    // Valid only with the role RoleOf gave for this component and with T matching role.List, as
    // nothing is checked here.
    into.push_back(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + role.Offset));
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
    // Added last, so its components follow those of the other scenes in the lists.
    scenes.push_back(&runtime.PersistentScene());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [this](const GameObject& o) {
                for (const auto& owned : o.Components()) {
                    Component* c = owned.get();
                    if (!c->IsActiveAndEnabled()) {
                        continue;
                    }
                    const Role& role = RoleOf(c);
                    switch (role.List) {
                        case 0:
                            Put(c, role, Meshes);
                            break;
                        case 1:
                            Put(c, role, Lines);
                            break;
                        case 2:
                            Put(c, role, Trails);
                            break;
                        case 3:
                            Put(c, role, Cameras);
                            break;
                        case 4:
                            Put(c, role, Lights);
                            break;
                        case 5:
                            Put(c, role, Animators);
                            break;
                        default:
                            break;
                    }
                }
                return true;
            });
        }
    }
    // Stable, so equal depths keep the walk's order: depths 0, -1, 0 become -1, then the two zeros
    // as they were found.
    std::stable_sort(Cameras.begin(), Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

}  // namespace engine
