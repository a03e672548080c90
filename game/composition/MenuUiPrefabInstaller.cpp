/*
 * Builds the menu's interface in the scope: it copies the canvas, registers it, then binds three
 * controllers with their views. The canvas has to come first, since the views need its transform
 * as their parent. The asset database must be resolvable before this runs.
 */
#include "game/composition/MenuUiPrefabInstaller.h"

#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/screens/menus/ConsentPopUpViewController.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/MainMenuViewController.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/SettingsViewController.h"
#include "game/ui/UiBindExtensions.h"

namespace game {

void MenuUiPrefabInstaller::InstallBindings(kit::di::Container& container) {
    auto& assets = container.Resolve<engine::AssetDatabase>();
    const CanvasCopy canvas = CanvasCopy::Create(container, _templates.Get(assets, _canvas), false);
    canvas.Camera->SetDepth(0.0f);
    // The engine's audio listener is the device's own, one for the whole run, so the menu
    // canvas needs none of its own.
    container.Bind<engine::Canvas>().FromInstance(*canvas.Canvas).Eager();
    engine::Transform* parent = &canvas.Object->GetTransform();
    UiBindExtensions::BindUiView<ConsentPopUpViewController, ConsentPopUpTarget>(
        container, _templates.Get(assets, _quit), parent, false);
    UiBindExtensions::BindUiView<MainMenuViewController, MainMenuView>(
        container, _templates.Get(assets, _mainMenu), parent, false);
    // This template name is not a described field, so it keeps its default whatever the scene data
    // says.
    UiBindExtensions::BindUiView<SettingsViewController, SettingsView>(
        container, _templates.Get(assets, _settings), parent, false);
}

}  // namespace game
