#pragma once
// Draws the ropes every frame outside the pause: an intact rope from its anchor to its band; a
// cut one as two pieces whose loose ends close in on the anchor and on the (falling) band until
// the collapse time has passed and the rope is destroyed.

#include "game/gameplay/CurrentStage.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

class RopeView;

class RopeViewSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Run() override;

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using IntactFilter =
        kit::ecs::Filter<kit::ecs::Include<RopeComponent, LinkComponent, IsConnectedComponent>>;
    using CutFilter = kit::ecs::Filter<
        kit::ecs::Include<CuttedRopeComponent, LinkComponent, IsConnectedComponent>>;

    void DrawIntact();
    void DrawCut();

    StageFilter* _gameStage = nullptr;
    IntactFilter* _intactRopes = nullptr;
    CutFilter* _cutRopes = nullptr;
    kit::ecs::Entity _ropeEntity;
    RopeView* _ropeView = nullptr;
    float _lerpValue = 0.0f;
};

}  // namespace game
