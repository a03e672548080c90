#pragma once
// The base of the level's per-frame and init systems (reactive ones have ReactiveSystem).
//
// kit::ecs hands a system its world through the virtual Inject(World&), while the container reads
// a class's constructor dependencies from a type named Inject; one class cannot declare both.
// This base takes the world in Inject and hands it on to DeclareFilters, so a system is free to
// declare `using Inject = kit::di::Deps<...>`.

#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/World.h"

namespace game {

class EcsSystem : public virtual kit::ecs::IEcsSystem {
public:
    void Inject(kit::ecs::World& world) final {
        _world = &world;
        DeclareFilters(world);
    }

protected:
    /// Requests the system's filters; called once, when the group hands out the world.
    virtual void DeclareFilters(kit::ecs::World& /*world*/) {}
    /// The world; valid from the group's Init on.
    kit::ecs::World& World() const { return *_world; }

private:
    kit::ecs::World* _world = nullptr;
};

}  // namespace game
