/*
 * Creates an entity's view from the template named by its spawn key. The copy is made under a
 * holder object, injected from this scope's container, then detached, reset to the origin and
 * moved to the scene it will live in. InstantiateSystem calls Spawn and links the result.
 */
#include "game/world/SpawnService.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Injection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/Components.h"
#include "game/world/WorldError.h"
#include "kit/ecs/World.h"

namespace game {

SpawnService::SpawnService(kit::di::Container& container, IPrefabsBase& prefabsBase,
                           IFxBase& fxBase, IPauseService& /*pauseService*/)
    : _container(container), _prefabsBase(prefabsBase), _fxBase(fxBase) {}

SpawnService::~SpawnService() {
    // Null when nothing was spawned or the holder is already destroyed.
    if (engine::GameObject* holder = _holder.Get()) {
        holder->GetScene().Runtime().DestroyImmediate(*holder);
    }
}

ILinkable* SpawnService::Spawn(kit::ecs::Entity entity) {
    const PrefabComponent* prefab = entity.TryGet<PrefabComponent>();
    if (prefab == nullptr) {
        ThrowLogged("[SpawnService] Can't instantiate entity with uid: " + entity.ToString());
    }
    const engine::GameObject& original = _prefabsBase.Get(prefab->Value);
    engine::GameObject& copy = InstantiateInjected(original);
    // Null when the copy has no view; the copy itself stays in the scene.
    return copy.GetComponent<ILinkable>();
}

engine::GameObject& SpawnService::InstantiateInjected(const engine::GameObject& original) {
    // SceneRuntime's instantiate hook is the runtime's, not this scope's; copying under a holder
    // in the template scene keeps the copy asleep until this scope has injected it.
    engine::SceneRuntime& runtime = original.GetScene().Runtime();
    // Made on the first spawn and reused, or made again if it was destroyed meanwhile.
    if (_holder.Get() == nullptr) {
        _holder = &engine::GameObject::Create(runtime.TemplateScene(), "[SpawnService]");
    }
    engine::GameObject& copy = runtime.Instantiate(original, &_holder->GetTransform());
    // Must come before the detach below, which ends the holder's hold on the copy.
    engine::InjectHierarchy(copy, _container);
    copy.GetTransform().SetParent(nullptr, false);
    copy.GetTransform().SetPositionAndRotation(engine::Vector3::Zero(),
                                               engine::Quaternion::Identity());
    engine::Scene* destination = runtime.ActiveScene();
    // With no active scene the copy goes to the persistent one.
    runtime.MoveToScene(copy, destination != nullptr ? *destination : runtime.PersistentScene());
    return copy;
}

}  // namespace game
