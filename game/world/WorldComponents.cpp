/*
 * Adds three component types to the given registry; LinkOnlyView goes in through its own
 * StaticType(), the other two through Register.
 */
#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/EcsInstaller.h"
#include "game/world/LinkOnlyView.h"
#include "game/world/ScreenVariables.h"

namespace game {

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
    registry.Register<EcsInstaller>();
    registry.Register<ScreenVariables>();
    registry.Add(LinkOnlyView::StaticType());
}

}  // namespace game
