#pragma once
// Destroys every entity marked IsDestroyedComponent, with its view.

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"

namespace game {

class CleanUpSystem : public ReactiveSystem<IsDestroyedComponent> {
protected:
    /// The entity goes as a whole, the event with it.
    bool DeleteEvent() const override { return false; }
    void Execute(kit::ecs::Entity entity) override;
};

}  // namespace game
