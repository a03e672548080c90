#pragma once
// One part of a window: it drives exactly one view and follows the states the window gives it.

#include <vector>

#include "game/ui/IUiElement.h"
#include "game/ui/UiControllerState.h"

namespace game {

class IUiController {
public:
    virtual ~IUiController() = default;
    virtual bool IsActive() const = 0;
    virtual bool InFocus() const = 0;
    /// Makes state the current one and remembers it; nothing is shown or hidden yet.
    virtual void SetState(const UiControllerState& state) = 0;
    /// Places the view by the current state's order, if that state is active.
    virtual void ProcessStateOrder() = 0;
    /// Shows, hides and (un)focuses to match the current state, running the hooks on changes.
    virtual void ProcessState() = 0;
    /// Returns to the state before the current one (the default, inactive one at the bottom).
    virtual void Back() = 0;
    virtual std::vector<IUiElement*> GetUiElements() const = 0;
};

}  // namespace game
