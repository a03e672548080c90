#pragma once
// The state of one controller inside its window: shown or not, focused or not, and its place in
// the window (0 = first controller, whose view goes on top).

#include <cstdint>

namespace game {

struct UiControllerState {
    UiControllerState(bool isActive, bool inFocus, std::int32_t order)
        : IsActive(isActive), InFocus(inFocus), Order(order) {}

    bool IsActive = false;
    bool InFocus = false;
    std::int32_t Order = 0;
};

}  // namespace game
