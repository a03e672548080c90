#pragma once
// The window stack of one layer, as others may see it.

#include <vector>

#include "game/ui/IWindow.h"

namespace game {

class IWindowsController {
public:
    virtual ~IWindowsController() = default;
    /// The open windows, bottom first: the last one is the top.
    virtual const std::vector<IWindow*>& Windows() const = 0;
    /// Backs out every window that lets itself be closed.
    virtual void Reset() = 0;
};

}  // namespace game
