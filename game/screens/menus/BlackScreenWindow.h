#pragma once
// The project-wide window of the black screen, opened on the Project layer by whoever asks for
// a fade to opaque.

#include <string>

#include "game/screens/loading/BlackScreenWindowName.h"
#include "game/screens/menus/BlackScreenViewController.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"

namespace game {

class BlackScreenWindow : public WindowBase, public IPopUp {
public:
    std::string Name() const override { return BlackScreenWindowName; }

protected:
    void AddControllers() override { AddController<BlackScreenViewController>(); }
};

}  // namespace game
