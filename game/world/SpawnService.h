#pragma once
// Creates the view of an entity from the template its spawn key names. The copy is made through
// the level scope: its components receive their dependencies before any of them wakes.

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/world/FxBase.h"
#include "game/world/ILinkable.h"
#include "game/world/PauseService.h"
#include "game/world/PrefabsBase.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Entity.h"

namespace game {

template <typename TEntity, typename TView>
class ISpawnService {
public:
    virtual ~ISpawnService() = default;
    /// The view created for the entity; null when the template has no view on its root.
    virtual TView* Spawn(TEntity entity) = 0;
};

class SpawnService : public ISpawnService<kit::ecs::Entity, ILinkable> {
public:
    using Inject = kit::di::Deps<kit::di::Container&, IPrefabsBase&, IFxBase&, IPauseService&>;
    using Interfaces = kit::di::Interfaces<ISpawnService<kit::ecs::Entity, ILinkable>>;

    SpawnService(kit::di::Container& container, IPrefabsBase& prefabsBase, IFxBase& fxBase,
                 IPauseService& pauseService);
    ~SpawnService() override;
    SpawnService(const SpawnService&) = delete;
    SpawnService& operator=(const SpawnService&) = delete;

    /// Copies the template of the entity's PrefabComponent to the active scene's root at the
    /// origin, unrotated, and returns the first ILinkable on the copy's root (or null). Logs and
    /// throws "[SpawnService] Can't instantiate entity with uid: <entity>" when the entity has
    /// no spawn key.
    ILinkable* Spawn(kit::ecs::Entity entity) override;

private:
    engine::GameObject& InstantiateInjected(const engine::GameObject& original);

    kit::di::Container& _container;
    IPrefabsBase& _prefabsBase;
    [[maybe_unused]] IFxBase& _fxBase;
    /// Parent of fresh copies in the (not live) template scene, where they are injected before
    /// they move into the level and wake.
    engine::Ref<engine::GameObject> _holder;
};

}  // namespace game
