#pragma once
// The figure's eyes look at the camera while the level is played and after a win.

#include "game/gameplay/CurrentStage.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class EyesFollowingSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using RagdollFilter = kit::ecs::Filter<kit::ecs::Include<RagdollComponent, LinkComponent>>;
    using CameraFilter = kit::ecs::Filter<kit::ecs::Include<CameraComponent, LinkComponent>>;

    StageFilter* _gameStage = nullptr;
    RagdollFilter* _ragdolls = nullptr;
    CameraFilter* _cameras = nullptr;
};

}  // namespace game
