#pragma once
// The menu scene's window. Back requests do nothing here; its play button is the window's
// remembered selection.

#include <string>

#include "game/screens/menus/MainMenuViewController.h"
#include "game/ui/ISelectableMapper.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"

namespace game {

class MainMenuWindow : public WindowBase, public INoneBack {
public:
    using Inject = kit::di::Deps<ISelectableMapper&>;

    explicit MainMenuWindow(ISelectableMapper& selectableMapper)
        : _selectableMapper(selectableMapper) {}

    std::string Name() const override { return "MainMenu"; }

protected:
    void AddControllers() override {
        MainMenuViewController& controller = AddController<MainMenuViewController>();
        _selectableMapper.Register(Name(), *controller.DefaultSelectable());
    }

private:
    ISelectableMapper& _selectableMapper;
};

}  // namespace game
