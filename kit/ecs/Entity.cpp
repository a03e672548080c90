/*
 * Forwards liveness and destruction to the entity's world and formats the handle as text.
 */
#include "kit/ecs/Entity.h"

#include <ostream>

#include "kit/ecs/World.h"

namespace kit::ecs {

bool Entity::IsAlive() const {
    // A handle without a world counts as dead.
    return _world != nullptr && _world->IsAlive(*this);
}

void Entity::Destroy() const {
    if (_world != nullptr) {
        _world->Destroy(*this);
    }
}

std::string Entity::ToString() const {
    if (IsNull()) {
        return "Entity(null)";
    }
    // Index 5 with generation 2 gives "Entity(5:2)".
    return "Entity(" + std::to_string(_index) + ":" + std::to_string(_generation) + ")";
}

std::ostream& operator<<(std::ostream& out, const Entity& entity) {
    return out << entity.ToString();
}

}  // namespace kit::ecs
