#pragma once
// Owns the level's system group and drives it: builds it at construction, initialises it at
// the level scope's start-up (the level set-up runs then), runs it once per frame, and destroys
// it with the world at the scope's end.
//
// The group is the init systems in list order, then the per-frame systems in list order, then
// the one-frame removals. A system on both lists (GameTimerSystem) is appended twice, so its
// init runs twice and it has two run entries. An exception from a system leaves Initialize or
// Tick at once; the entries after it do not run that frame.

#include <vector>

#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

namespace game {

class EcsMainBootstrap : public kit::di::IInitializable,
                         public kit::di::ITickable,
                         public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::ecs::World&, std::vector<IEcsUpdateSystem*>,
                                 std::vector<kit::ecs::IEcsInitSystem*>>;
    using Interfaces =
        kit::di::Interfaces<kit::di::IInitializable, kit::di::ITickable, kit::di::IDisposable>;

    /// The lists hold every init and every per-frame system of the scope, in registration order.
    EcsMainBootstrap(kit::ecs::World& world, std::vector<IEcsUpdateSystem*> updateSystems,
                     std::vector<kit::ecs::IEcsInitSystem*> initSystems);

    /// Makes the shared filters while the world is empty, then initialises the group.
    void Initialize() override;
    /// One run of the level schedule.
    void Tick() override;
    /// Destroys the group, then every entity and filter of the world.
    void Dispose() override;

    /// The group, for tests and tools that inspect the schedule.
    const kit::ecs::SystemGroup& Systems() const { return _initUpdateSystems; }

private:
    kit::ecs::World& _world;
    kit::ecs::SystemGroup _initUpdateSystems;
};

}  // namespace game
