#pragma once
// Random numbers from a generator of its own, seeded from the clock when it is made: draws here
// never disturb the sequence of the global generator that repeatable headless runs rely on.

#include <cstdint>
#include <random>

#include "game/services/IRandomProvider.h"
#include "kit/di/Deps.h"

namespace game {

class SystemRandomProvider : public IRandomProvider {
public:
    using Interfaces = kit::di::Interfaces<IRandomProvider>;

    /// Seeded from the clock.
    SystemRandomProvider();
    /// Seeded with seed, for repeatable sequences.
    explicit SystemRandomProvider(std::uint64_t seed) : _random(seed) {}

    /// A number in [0, 1).
    float Value() override;
    int Range(int min, int max) override;
    /// min + (max - min) times a number in [0, 1), computed in float.
    float Range(float min, float max) override;
    engine::Vector2 GetNormalizedVector2() override;

private:
    double NextDouble();

    std::mt19937_64 _random;
};

}  // namespace game
