#include "game/gameplay/LevelUtils.h"

#include <cmath>

namespace game {

namespace {

// A uniform value between a and b with both ends reachable: the unit step is a whole number of
// 2^-24, so 0 and 1 come up as often as any other step (a real distribution over [0, 1) would
// never give b).
float InclusiveBetween(float a, float b, std::mt19937& random) {
    constexpr std::uint32_t Steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> step(0, Steps);
    const float t = static_cast<float>(step(random)) / static_cast<float>(Steps);
    return a + (b - a) * t;
}

std::mt19937& SharedRandom() {
    // The helpers are static, like the platform's random numbers; a script that needs
    // repeatable draws passes its own generator.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

engine::Vector3 LevelUtils::CalculateRandomPosition(engine::Vector3 pos1, engine::Vector3 pos2) {
    return CalculateRandomPosition(pos1, pos2, SharedRandom());
}

engine::Vector3 LevelUtils::CalculateRandomPosition(engine::Vector3 pos1, engine::Vector3 pos2,
                                                    std::mt19937& random) {
    const float x = InclusiveBetween(pos1.x, pos2.x, random);
    const float z = InclusiveBetween(pos1.z, pos2.z, random);
    return {x, 0.0f, z};
}

engine::Vector3 LevelUtils::RandomPositionFromCircleArea(engine::Vector3 center, float radius,
                                                         float angle) {
    return {center.x + std::cos(angle) * radius, center.y, center.z + std::sin(angle) * radius};
}

bool LevelUtils::ValidatePoint(engine::Vector3 position, engine::Vector3 pos1,
                               engine::Vector3 pos2) {
    return pos1.x < position.x && position.x < pos2.x && pos2.z < position.z && position.z < pos1.z;
}

}  // namespace game
