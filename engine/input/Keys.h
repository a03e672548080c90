#pragma once
// The keys and game-pad buttons that menus navigate with. Keyboard keys and pad buttons stay
// apart so that a screen can show the right prompt; a menu that accepts both asks for both.

#include <optional>
#include <string_view>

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
    /// Z, for Ctrl+Z.
    Z,
    /// Either Ctrl key.
    Control,
};

/// Number of EKey values, for tables indexed by key.
inline constexpr int KeyCount = static_cast<int>(EKey::Control) + 1;

/// The names input files give the keys, in EKey order.
inline constexpr std::string_view KeyNames[KeyCount] = {
    "left",      "right",     "up",         "down",    "enter",     "escape", "space",  "tab",
    "backspace", "p",         "r",          "pad-a",   "pad-b",     "pad-x",  "pad-y",  "pad-start",
    "pad-back",  "dpad-left", "dpad-right", "dpad-up", "dpad-down", "z",      "control"};

constexpr std::string_view KeyName(EKey key) {
    return KeyNames[static_cast<int>(key)];
}

/// The key named name, or nothing for a name that is not in KeyNames.
constexpr std::optional<EKey> KeyFromName(std::string_view name) {
    for (int i = 0; i < KeyCount; ++i) {
        if (KeyNames[i] == name) {
            return static_cast<EKey>(i);
        }
    }
    return std::nullopt;
}

/// A key or pad button going down or up.
struct KeyEvent {
    EKey Key = EKey::Enter;
    bool Down = true;

    constexpr bool operator==(const KeyEvent&) const = default;
};

}  // namespace engine
