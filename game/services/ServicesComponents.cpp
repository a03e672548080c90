/*
 * Makes the services' component types known to the registry passed in, with one Register call for
 * each type.
 */
#include "game/services/ServicesComponents.h"

#include "game/services/AnalyticsInstaller.h"
#include "game/services/AudioInstaller.h"
#include "game/services/TestInit.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    registry.Register<AnalyticsInstaller>();
    registry.Register<AudioInstaller>();
    registry.Register<TestInit>();
}

}  // namespace game
