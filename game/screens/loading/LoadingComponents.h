#pragma once
// The component types of the scene-change library that scene files may name.

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Registers SceneContext.
void RegisterLoadingComponents(engine::ComponentRegistry& registry);

}  // namespace game
