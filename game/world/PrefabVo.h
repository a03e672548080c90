#pragma once
// Declared beside the template registries; nothing in the game uses them yet.

#include <cstdint>

#include "engine/scene/GameObject.h"

namespace game {

/// One object template.
struct PrefabVo {
    const engine::GameObject* Prefab = nullptr;
};

enum class EFxType : std::int32_t { ArrowTrail = 0 };

}  // namespace game
