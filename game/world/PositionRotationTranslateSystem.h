#pragma once
// Writes the position and rotation components of linked entities to their views every frame,
// except for entities whose transform a tween owns.

#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class PositionRotationTranslateSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using PositionFilter = kit::ecs::Filter<kit::ecs::Include<LinkComponent, PositionComponent>,
                                            kit::ecs::Exclude<InTweenComponent>>;
    using RotationFilter = kit::ecs::Filter<kit::ecs::Include<LinkComponent, RotationComponent>,
                                            kit::ecs::Exclude<InTweenComponent>>;

    PositionFilter* _viewsPos = nullptr;
    RotationFilter* _viewsRot = nullptr;
};

}  // namespace game
