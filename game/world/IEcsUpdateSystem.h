#pragma once
// The kinds of systems the level's bootstrap knows. A per-frame system carries IEcsUpdateSystem
// and is found in the container's list of them; init systems carry kit::ecs::IEcsInitSystem.
// IEcsFixedSystem and IEcsLateSystem have the same shape; no system carries them and the
// bootstrap collects neither.

#include "kit/ecs/IEcsSystem.h"

namespace game {

/// A system with a per-frame run, among the per-frame entries of the level's system group.
class IEcsUpdateSystem : public virtual kit::ecs::IEcsRunSystem {};

class IEcsFixedSystem : public virtual kit::ecs::IEcsRunSystem {};

class IEcsLateSystem : public virtual kit::ecs::IEcsRunSystem {};

}  // namespace game
