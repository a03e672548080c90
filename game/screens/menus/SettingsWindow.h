#pragma once
// The settings pop-up, over the pause menu or the main menu.

#include <string>

#include "game/screens/menus/SettingsViewController.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"

namespace game {

class SettingsWindow : public WindowBase, public IPopUp {
public:
    std::string Name() const override { return "Settings"; }

protected:
    void AddControllers() override { AddController<SettingsViewController>(); }
};

}  // namespace game
