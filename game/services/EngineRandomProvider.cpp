#include "game/services/EngineRandomProvider.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

#include "game/util/ContainerTools.h"

namespace game {

namespace {

// Steps of the closed interval: 2^24 + 1 evenly spaced values from 0 to 1, exactly what a float
// can hold near 1, so both ends come up with the same chance as any other value.
constexpr std::uint32_t CLOSED_STEPS = 1u << 24;

float ClosedUnit() {
    std::uniform_int_distribution<std::uint32_t> step(0, CLOSED_STEPS);
    return static_cast<float>(step(ContainerTools::RandomGenerator())) /
           static_cast<float>(CLOSED_STEPS);
}

}  // namespace

float EngineRandomProvider::Value() {
    return ClosedUnit();
}

int EngineRandomProvider::Range(int min, int max) {
    if (min > max) {
        throw std::invalid_argument("Range(" + std::to_string(min) + ", " + std::to_string(max) +
                                    "): min must not be greater than max");
    }
    if (min == max) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(ContainerTools::RandomGenerator());
}

float EngineRandomProvider::Range(float min, float max) {
    const float value = min + (max - min) * ClosedUnit();
    // Rounding of the product may step past max; the interval is closed, never wider.
    return min <= max ? std::fmin(std::fmax(value, min), max)
                      : std::fmin(std::fmax(value, max), min);
}

engine::Vector2 EngineRandomProvider::GetNormalizedVector2() {
    const double angle = static_cast<double>(ClosedUnit()) * 2.0 * std::numbers::pi;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace game
