#pragma once
// The keys and game-pad buttons that menus navigate with. Keyboard keys and pad buttons stay
// apart so that a screen can show the right prompt; a menu that accepts both asks for both.

namespace engine {

enum class EKey {
    Left,
    Right,
    Up,
    Down,
    /// Return or the keypad's Enter.
    Enter,
    /// Escape, or a phone's back button.
    Escape,
    Space,
    Tab,
    Backspace,
    /// Letter keys the game uses as shortcuts.
    P,
    R,
    GamepadA,
    GamepadB,
    GamepadX,
    GamepadY,
    GamepadStart,
    GamepadBack,
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
};

/// Number of EKey values, for tables indexed by key.
inline constexpr int KeyCount = static_cast<int>(EKey::DpadDown) + 1;

}  // namespace engine
