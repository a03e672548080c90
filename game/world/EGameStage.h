#pragma once
// The stage a level is in; the stage entity's GameStageComponent holds the current one.

#include <cstdint>

namespace game {

enum class EGameStage : std::int32_t { Start = 0, Play = 1, Pause = 2, Complete = 3, Lose = 4 };

}  // namespace game
