#pragma once
// Turns the enter and exit callbacks of an animation state tagged T into the world's
// StateMachineCallbackStart<T> and StateMachineCallbackEnd<T> on the receiver's entity. No view
// of the game uses it yet.

#include "game/world/Components.h"
#include "game/world/IEcsBehaviourReceiver.h"
#include "kit/ecs/World.h"

namespace game {

template <typename T>
class StateMachineEcsReceiver : public IEcsBehaviourReceiver {
public:
    void SetEntity(kit::ecs::Entity entity) override { _entity = entity; }

    /// The state was entered: raises StateMachineCallbackStart<T>.
    void OnStateEnter() { _entity.Get<StateMachineCallbackStart<T>>(); }
    /// The state was left: raises StateMachineCallbackEnd<T>.
    void OnStateExit() { _entity.Get<StateMachineCallbackEnd<T>>(); }

private:
    kit::ecs::Entity _entity;
};

}  // namespace game
