#pragma once
// The component types of game/world that scene and prefab files name.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

/// Registers "EcsInstaller", "ScreenVariables" and "LinkOnlyView".
void RegisterWorldComponents(engine::ComponentRegistry& registry);

}  // namespace game
