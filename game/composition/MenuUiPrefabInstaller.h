#pragma once
// The menu scope's interface ("MenuUiPrefabInstaller"): the menu canvas (a plain copy, camera at
// depth 0), registered as the scope's canvas, and the question
// pop-up and main menu with their views under it.
//
//   {"type": "MenuUiPrefabInstaller", "canvas": "MenuCanvas", "mainMenu": "MainMenuView",
//    "quit": "QuitView"}

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/composition/UiPrefabTools.h"
#include "game/screens/loading/IDataAssetInstaller.h"

namespace game {

class MenuUiPrefabInstaller : public engine::ComponentT<MenuUiPrefabInstaller>,
                              public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "MenuUiPrefabInstaller";
    static void Describe(engine::TypeBuilder<MenuUiPrefabInstaller>& t) {
        t.Field("canvas", &MenuUiPrefabInstaller::_canvas)
            .Field("mainMenu", &MenuUiPrefabInstaller::_mainMenu)
            .Field("quit", &MenuUiPrefabInstaller::_quit);
    }

    void InstallBindings(kit::di::Container& container) override;

private:
    std::string _canvas = "MenuCanvas";
    std::string _mainMenu = "MainMenuView";
    std::string _quit = "QuitView";
    /// The settings pop-up's view; not in scene data.
    std::string _settings = "SettingsView";
    UiTemplates _templates;
};

}  // namespace game
