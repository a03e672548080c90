#pragma once
// Reacts to a stage request by switching the physics world's automatic simulation off for
// Pause and back on for any other stage, and by telling every linked view that implements
// IPause. It keeps the request for the game stage system. Tweens, animations, windows and real
// time are left running: each system decides from the stage what else stops.

#include "engine/physics/PhysicsWorld.h"
#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"

namespace game {

class GamePauseSystem : public ReactiveSystem<ChangeStageComponent> {
public:
    using Inject = kit::di::Deps<engine::PhysicsWorld&>;

    explicit GamePauseSystem(engine::PhysicsWorld& physics) : _physics(physics) {}

protected:
    bool DeleteEvent() const override { return false; }
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override {
        _links = &world.GetFilter<kit::ecs::Include<LinkComponent>>();
    }

private:
    engine::PhysicsWorld& _physics;
    kit::ecs::Filter<kit::ecs::Include<LinkComponent>>* _links = nullptr;
};

}  // namespace game
