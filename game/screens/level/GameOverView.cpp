/*
 * Writes the lost level's label, then starts two box slides that run for the same 0.7 s.
 */
#include "game/screens/level/GameOverView.h"

#include "game/screens/level/LevelScreens.h"
#include "game/screens/menus/UiExtensions.h"

namespace game {

// Each widget is checked just before its use, so an unset _restartBox throws after the label is
// written.
void GameOverView::Show(EScene level) {
    LevelScreens::Require(_levelN, TypeName, "_levelN").SetText(LevelScreens::LevelLabel(level));
    UiExtensions::TweenToCenter(LevelScreens::Require(_topBox, TypeName, "_topBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromLeft);
    UiExtensions::TweenToCenter(LevelScreens::Require(_restartBox, TypeName, "_restartBox"),
                                LevelScreens::SlideDuration, LevelScreens::FromRight);
}

}  // namespace game
