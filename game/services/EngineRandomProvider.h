#pragma once
// Random numbers from the game's global generator (ContainerTools::RandomGenerator), which is
// seeded with a fixed value so that headless runs repeat.

#include "game/services/IRandomProvider.h"
#include "kit/di/Deps.h"

namespace game {

class EngineRandomProvider : public IRandomProvider {
public:
    using Interfaces = kit::di::Interfaces<IRandomProvider>;

    /// A number in [0, 1], both ends included.
    float Value() override;
    int Range(int min, int max) override;
    /// A number in [min, max], both ends included.
    float Range(float min, float max) override;
    engine::Vector2 GetNormalizedVector2() override;
};

}  // namespace game
