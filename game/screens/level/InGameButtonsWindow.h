#pragma once
// The HUD's buttons alone. Registered with the level's windows but never opened: it shares the
// one InGameButtonsController with GameHudWindow.

#include <string>

#include "game/screens/level/InGameButtonsController.h"
#include "game/ui/WindowBase.h"

namespace game {

class InGameButtonsWindow : public WindowBase {
public:
    std::string Name() const override { return "InGameButtons"; }

protected:
    void AddControllers() override { AddController<InGameButtonsController>(); }
};

}  // namespace game
