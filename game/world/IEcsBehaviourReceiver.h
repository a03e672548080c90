#pragma once
// Something on a view that is told which entity it belongs to.

#include "kit/ecs/Entity.h"

namespace game {

class IEcsBehaviourReceiver {
public:
    virtual ~IEcsBehaviourReceiver() = default;
    /// Tells the receiver its entity.
    virtual void SetEntity(kit::ecs::Entity entity) = 0;
};

}  // namespace game
