#pragma once
// The camera follows the figure with a soft lag: each frame it covers a fixed fraction of the
// way to the figure's follow point plus the offset, in x and y; its depth is the offset's own.
// It turns by the same fraction towards its playing angle, so a turn left over from the overview
// eases out with the move. It runs in every stage, so during a pause it keeps easing towards the
// frozen figure.

#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class CameraFollowingUpdateSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using RagdollFilter = kit::ecs::Filter<kit::ecs::Include<RagdollComponent, LinkComponent>>;
    using FollowerFilter =
        kit::ecs::Filter<kit::ecs::Include<CameraComponent, LinkComponent, PositionComponent,
                                           RotationComponent, FollowingComponent>,
                         kit::ecs::Exclude<InTweenComponent>>;

    RagdollFilter* _ragdolls = nullptr;
    FollowerFilter* _cameras = nullptr;
};

}  // namespace game
