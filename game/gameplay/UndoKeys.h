#pragma once
// The keys that take back the last cut: Backspace, Ctrl+Z and the pad's Y button.

#include "engine/input/Input.h"

namespace game {

/// Whether an undo key went down this frame. Ctrl counts when it was held at any moment of the
/// frame: a fast Ctrl+Z lets go of both keys before the frame reads them.
inline bool UndoKeyPressed(const engine::Input& input) {
    const bool control =
        input.GetKey(engine::EKey::Control) || input.GetKeyUp(engine::EKey::Control);
    return input.GetKeyDown(engine::EKey::Backspace) || input.GetKeyDown(engine::EKey::GamepadY) ||
           (input.GetKeyDown(engine::EKey::Z) && control);
}

}  // namespace game
