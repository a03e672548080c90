#pragma once
// The window layers. Each scope serves one layer with its own window stack, and every window
// signal carries the layer as its identifier, so the stacks never hear each other.

#include <cstdint>
#include <string_view>

namespace game {

enum class EWindowLayer : std::int32_t {
    Local = 0,
    Project = 1,
    Cheat = 2,  // declared for developer tools; nothing in the game uses it
};

/// "Local", "Project" or "Cheat", for messages.
constexpr std::string_view ToString(EWindowLayer layer) {
    switch (layer) {
        case EWindowLayer::Local:
            return "Local";
        case EWindowLayer::Project:
            return "Project";
        case EWindowLayer::Cheat:
            return "Cheat";
    }
    return "(unknown layer)";
}

}  // namespace game
