#pragma once
// The question pop-up: a title with yes and no, over whatever window is open.

#include <string>

#include "game/screens/menus/ConsentPopUpViewController.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"

namespace game {

class ConsentWindow : public WindowBase, public IPopUp {
public:
    std::string Name() const override { return "ConsentPopUp"; }

protected:
    void AddControllers() override { AddController<ConsentPopUpViewController>(); }
};

}  // namespace game
