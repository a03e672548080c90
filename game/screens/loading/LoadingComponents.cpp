/*
 * Makes SceneContext known to the registry that creates components by type name.
 */
#include "game/screens/loading/LoadingComponents.h"

#include "game/screens/loading/SceneContext.h"

namespace game {

void RegisterLoadingComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneContext>();
}

}  // namespace game
