#pragma once
// The level's first window: the start prompt, opened by GameInitializer.

#include <string>

#include "game/screens/level/StartToPlayController.h"
#include "game/ui/WindowBase.h"

namespace game {

class StartToPlayWindow : public WindowBase {
public:
    std::string Name() const override { return "StartToPlay"; }

protected:
    void AddControllers() override { AddController<StartToPlayController>(); }
};

}  // namespace game
