#pragma once
// On a controller: the keys its window answers (Escape goes back, P pauses, R restarts). The
// layer's WindowKeys hands each command key first to the controllers of the window on top, then,
// when none used it, to every controller of the layer's windows as a shortcut.

#include "engine/input/Keys.h"

namespace game {

class IWindowKeys {
public:
    virtual ~IWindowKeys() = default;
    /// key was pressed while this controller's window is on top of its layer; true when used.
    /// Escape stands for the pad's B too, and P for the pad's Start.
    virtual bool OnWindowKey(engine::EKey key) = 0;
    /// key was pressed and no window on top used it; true when used.
    virtual bool OnShortcutKey(engine::EKey) { return false; }
};

}  // namespace game
