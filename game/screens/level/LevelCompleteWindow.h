#pragma once
// The level-complete screen, opened by the level's end system after a win.

#include <string>

#include "game/gameplay/LevelWindows.h"
#include "game/screens/level/LevelCompleteController.h"
#include "game/ui/WindowBase.h"

namespace game {

class LevelCompleteWindow : public WindowBase {
public:
    std::string Name() const override { return LevelWindows::LevelComplete; }

protected:
    void AddControllers() override { AddController<LevelCompleteController>(); }
};

}  // namespace game
