#pragma once
// Debug drawing in the scene view. The game has no editor scene view, so the calls that level
// scripts make compile and do nothing.

#include <string_view>

#include "engine/core/Vector3.h"

namespace game {

struct GizmosUtil {
    /// Would label a world position (metres) in the scene view; does nothing.
    static void DrawText([[maybe_unused]] engine::Vector3 position,
                         [[maybe_unused]] std::string_view text) {}
};

}  // namespace game
