/*
 * Every draw advances the one _random engine, so a result depends on the draws made before it. The
 * float and vector methods go through NextDouble, while the int Range uses the engine directly.
 */
#include "game/services/SystemRandomProvider.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace game {

namespace {

void CheckIntRange(int min, int max) {
    if (min > max) {
        throw std::invalid_argument("Range(" + std::to_string(min) + ", " + std::to_string(max) +
                                    "): min must not be greater than max");
    }
}

}  // namespace

SystemRandomProvider::SystemRandomProvider()
    : _random(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double SystemRandomProvider::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random);
}

float SystemRandomProvider::Value() {
    // Narrowing can round a double just below 1 up to 1.0f; keep the range half-open.
    const float value = static_cast<float>(NextDouble());
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

int SystemRandomProvider::Range(int min, int max) {
    CheckIntRange(min, max);
    // Equal bounds return without a draw; max - 1 would otherwise lie below min, which the
    // distribution does not allow.
    if (min == max) {
        return min;
    }
    // The distribution includes both its ends, so max itself is excluded: Range(0, 3) gives 0, 1
    // or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(_random);
}

float SystemRandomProvider::Range(float min, float max) {
    return min + (max - min) * static_cast<float>(NextDouble());
}

engine::Vector2 SystemRandomProvider::GetNormalizedVector2() {
    // A uniform angle makes all directions equally likely.
    const double angle = NextDouble() * 2.0 * std::numbers::pi;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace game
