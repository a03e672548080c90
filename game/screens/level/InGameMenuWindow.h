#pragma once
// The pause menu, opened over the HUD by its menu button.

#include <string>

#include "game/screens/level/InGameMenuController.h"
#include "game/ui/WindowBase.h"

namespace game {

class InGameMenuWindow : public WindowBase {
public:
    std::string Name() const override { return "InGameMenu"; }

protected:
    void AddControllers() override { AddController<InGameMenuController>(); }
};

}  // namespace game
