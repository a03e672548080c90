#pragma once
// The six window signals. Each is fired with the window layer (EWindowLayer) as its identifier;
// the first three are requests to the layer's stack, the last three report what it did.

#include <optional>
#include <string>

#include "game/ui/IWindow.h"
#include "game/ui/WindowType.h"

namespace game {

/// Open a window, found by type or by name.
struct SignalOpenWindow {
    explicit SignalOpenWindow(WindowType type) : Type(type) {}
    explicit SignalOpenWindow(std::string name) : Name(std::move(name)) {}

    std::optional<WindowType> Type;
    std::optional<std::string> Name;
};

/// Close the top window and restore what was under it.
struct SignalBackWindow {};

/// Go back until only the bottom window remains.
struct SignalOpenRootWindow {};

/// A window became the active one.
struct SignalActiveWindow {
    IWindow* Window = nullptr;
};

/// A window received the focus.
struct SignalFocusWindow {
    IWindow* Window = nullptr;
};

/// A window was closed by a back step.
struct SignalCloseWindow {
    IWindow* Window = nullptr;
};

}  // namespace game
