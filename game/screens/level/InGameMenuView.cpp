/*
 * Starts the pause menu's two slides, which run side by side for the same duration.
 */
#include "game/screens/level/InGameMenuView.h"

#include "game/screens/level/LevelScreens.h"
#include "game/screens/menus/UiExtensions.h"

namespace game {

// Each call starts both slides anew; an unset _restartBox throws after the pause box's slide was
// started.
void InGameMenuView::SlideInPanels() {
    UiExtensions::TweenToCenter(LevelScreens::Require(_pauseBox, TypeName, "_pauseBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromLeft);
    UiExtensions::TweenToCenter(LevelScreens::Require(_restartBox, TypeName, "_restartBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromRight);
}

}  // namespace game
