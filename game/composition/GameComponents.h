#pragma once
// Every component type that the game's scene, prefab and view files may name: the engine's
// (rendering, physics, UI) and the game's, installers included.

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// The installers of this folder.
void RegisterCompositionComponents(engine::ComponentRegistry& registry);
/// The engine's and the whole game's component types.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
