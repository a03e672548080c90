#pragma once
// Weighted random choice.

#include <span>

#include "game/services/IRandomProvider.h"
#include "game/services/IWeight.h"

namespace game {

class WeightUtils {
public:
    /// An element picked with a chance proportional to its weight, by one draw of
    /// randomProvider.Range(0, total). Throws std::runtime_error "[ObjectService] Can't choose
    /// object" when nothing qualifies (no elements, all weights 0, a draw equal to the total).
    static IWeight& GetByWeight(std::span<IWeight* const> weights, IRandomProvider& randomProvider);
};

}  // namespace game
