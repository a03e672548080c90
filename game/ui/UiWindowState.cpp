/*
 * Defines the shared states as active and focus pairs; none has focus without being active.
 */
#include "game/ui/UiWindowState.h"

namespace game {

const UiWindowState UiWindowState::IsActiveAndFocus(true, true);
const UiWindowState UiWindowState::IsActiveNotFocus(true, false);
const UiWindowState UiWindowState::NotActiveNotFocus(false, false);

}  // namespace game
