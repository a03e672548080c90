#pragma once
// A span of floats to draw from, such as a delay "between 0.5 and 2 seconds".

#include "game/services/IRandomProvider.h"

namespace game {

struct Range {
    float min = 0.0f;
    float max = 0.0f;

    constexpr Range() = default;
    constexpr Range(float min_, float max_) : min(min_), max(max_) {}

    /// A number between min and max drawn from randomProvider (its float Range).
    float Random(IRandomProvider& randomProvider) const { return randomProvider.Range(min, max); }
};

}  // namespace game
