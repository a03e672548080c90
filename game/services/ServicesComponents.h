#pragma once
// The scene-file component types of the services: AnalyticsInstaller, AudioInstaller, TestInit.

#include "engine/scene/ComponentRegistry.h"

namespace game {

/// Registers the services' component types; once per registry.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace game
