/*
 * Hands the level screens' component types to the given registry in one call, the views through
 * their StaticType() and the label by its class.
 */
#include "game/screens/level/LevelScreensComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/level/GameOverView.h"
#include "game/screens/level/HintView.h"
#include "game/screens/level/InGameButtonsView.h"
#include "game/screens/level/InGameMenuView.h"
#include "game/screens/level/LevelCompleteView.h"
#include "game/screens/level/LevelLabelText.h"
#include "game/screens/level/StartToPlayView.h"

namespace game {

void RegisterLevelScreensComponents(engine::ComponentRegistry& registry) {
    registry.Add(StartToPlayView::StaticType());
    registry.Add(InGameButtonsView::StaticType());
    registry.Add(InGameMenuView::StaticType());
    registry.Add(LevelCompleteView::StaticType());
    registry.Add(GameOverView::StaticType());
    registry.Add(HintView::StaticType());
    // Builds on ComponentT directly, not on UiView through DerivedComponent as the in-game views
    // do.
    registry.Register<LevelLabelText>();
}

}  // namespace game
