#pragma once
// Helpers that level scripts may use: random points in a rectangle of the ground plane, points
// on a horizontal circle, and a strict inside test for such a rectangle. All positions are world
// positions; only x and z take part.

#include <cstdint>
#include <random>

#include "engine/core/Vector3.h"

namespace game {

struct LevelUtils {
    /// (x, 0, z) with x uniform between pos1.x and pos2.x and z between pos1.z and pos2.z, both
    /// ends included, drawn from the process-wide generator.
    static engine::Vector3 CalculateRandomPosition(engine::Vector3 pos1, engine::Vector3 pos2);
    /// The same drawn from random, for scripts that keep their own (repeatable) generator.
    static engine::Vector3 CalculateRandomPosition(engine::Vector3 pos1, engine::Vector3 pos2,
                                                   std::mt19937& random);
    /// The point at angle (radians) on the horizontal circle of radius around center, at the
    /// centre's height: on the circle, not inside it.
    static engine::Vector3 RandomPositionFromCircleArea(engine::Vector3 center, float radius,
                                                        float angle);
    /// Strictly inside the area whose corner pos1 has the smaller x and the larger z:
    /// pos1.x < x < pos2.x and pos2.z < z < pos1.z; y is not looked at.
    static bool ValidatePoint(engine::Vector3 position, engine::Vector3 pos1, engine::Vector3 pos2);
};

}  // namespace game
