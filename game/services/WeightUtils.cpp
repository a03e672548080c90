/*
 * Adds up the weights, draws once, and walks the running sum until it passes the draw.
 */
#include "game/services/WeightUtils.h"

#include <stdexcept>

namespace game {

IWeight& WeightUtils::GetByWeight(std::span<IWeight* const> weights,
                                  IRandomProvider& randomProvider) {
    float total = 0.0f;
    for (const IWeight* weight : weights) {
        total += weight->Weight();
    }
    const float draw = randomProvider.Range(0.0f, total);
    float runningSum = 0.0f;
    for (IWeight* weight : weights) {
        runningSum += weight->Weight();
        // With weights 1 and 3, a draw of 1 fails 1 < 1 and picks the second element.
        if (draw < runningSum) {
            return *weight;
        }
    }
    throw std::runtime_error("[ObjectService] Can't choose object");
}

}  // namespace game
