#pragma once
// Marks for destruction every entity whose elapsed time has passed its clean-up delay.

#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class DelayCleanUpSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override {
        _recipes = &world.GetFilter<kit::ecs::Include<IsDelayCleanUpComponent>>();
    }

private:
    kit::ecs::Filter<kit::ecs::Include<IsDelayCleanUpComponent>>* _recipes = nullptr;
};

}  // namespace game
