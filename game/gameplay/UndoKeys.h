#pragma once
// The keys that take back the last cut: Backspace, Ctrl+Z and the pad's Y button.

#include "engine/input/Input.h"

namespace game {

/// Whether an undo key went down this frame.
inline bool UndoKeyPressed(const engine::Input& input) {
    return input.GetKeyDown(engine::EKey::Backspace) || input.GetKeyDown(engine::EKey::GamepadY) ||
           (input.GetKeyDown(engine::EKey::Z) && input.GetKey(engine::EKey::Control));
}

}  // namespace game
