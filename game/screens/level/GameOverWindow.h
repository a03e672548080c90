#pragma once
// The game-over screen, opened by the level's end system after a loss.

#include <string>

#include "game/gameplay/LevelWindows.h"
#include "game/screens/level/GameOverController.h"
#include "game/ui/WindowBase.h"

namespace game {

class GameOverWindow : public WindowBase {
public:
    std::string Name() const override { return LevelWindows::GameOver; }

protected:
    void AddControllers() override { AddController<GameOverController>(); }
};

}  // namespace game
