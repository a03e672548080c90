#pragma once
// One step of the primary pointer (the mouse, or the finger that drives it): what scripts replay
// and recorders write.

#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

enum class EPointerAction { Down, Move, Up };

struct PointerEvent {
    EPointerAction Action = EPointerAction::Move;
    /// Screen pixels, origin at the bottom-left.
    Vector2 Position;

    constexpr bool operator==(const PointerEvent&) const = default;
};

/// "down", "move" or "up": the names input files use.
constexpr std::string_view PointerActionName(EPointerAction action) {
    switch (action) {
        case EPointerAction::Down:
            return "down";
        case EPointerAction::Move:
            return "move";
        case EPointerAction::Up:
            return "up";
    }
    return "move";
}

/// The action named name, or nothing for a name that is none of "down", "move", "up".
constexpr std::optional<EPointerAction> PointerActionFromName(std::string_view name) {
    for (EPointerAction action : {EPointerAction::Down, EPointerAction::Move, EPointerAction::Up}) {
        if (PointerActionName(action) == name) {
            return action;
        }
    }
    return std::nullopt;
}

}  // namespace engine
