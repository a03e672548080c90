#pragma once
// A named screen of a scope: an ordered group of controllers that the window stack shows, hides
// and focuses together.

#include <string>
#include <vector>

#include "game/ui/IUiElement.h"
#include "game/ui/UiWindowState.h"

namespace game {

class IWindow {
public:
    virtual ~IWindow() = default;
    /// The name windows are opened and addressed by.
    virtual std::string Name() const = 0;
    virtual void SetState(const UiWindowState& state) = 0;
    /// Returns every controller to its previous state and applies it.
    virtual void Back() = 0;
    /// The elements of every view of the window, in controller order.
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
};

}  // namespace game
