#pragma once
// The HUD during play: the buttons on top, the full-screen touch area beneath them, and the
// hint's ghost where the level has one. Its name is
// the literal "GetType", which is what the level's start system asks for.

#include <string>

#include "game/gameplay/LevelWindows.h"
#include "game/gameplay/TouchpadViewController.h"
#include "game/screens/level/HintController.h"
#include "game/screens/level/InGameButtonsController.h"
#include "game/ui/WindowBase.h"

namespace game {

class GameHudWindow : public WindowBase {
public:
    std::string Name() const override { return LevelWindows::GameHud; }

protected:
    void AddControllers() override {
        AddController<InGameButtonsController>();
        AddController<TouchpadViewController>();
        // The hint's ghost shows with the HUD, where the level scope has a hint.
        if (Scope().TryResolve<HintController>() != nullptr) {
            AddController<HintController>();
        }
    }
};

}  // namespace game
