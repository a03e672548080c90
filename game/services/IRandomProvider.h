#pragma once
// A source of random numbers, so that chance-driven code can run on a seeded or scripted source.

#include "engine/core/Vector2.h"

namespace game {

class IRandomProvider {
public:
    virtual ~IRandomProvider() = default;
    /// A number from 0 to 1 (whether 1 is included depends on the provider).
    virtual float Value() = 0;
    /// A whole number in [min, max); min when both are equal. Throws when min > max.
    virtual int Range(int min, int max) = 0;
    /// A number from min to max (whether max is included depends on the provider).
    virtual float Range(float min, float max) = 0;
    /// A random direction: a vector of length 1 pointing anywhere with equal chance.
    virtual engine::Vector2 GetNormalizedVector2() = 0;
};

}  // namespace game
