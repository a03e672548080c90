/*
 * Copies the splash canvas and binds the splash view under it, so the canvas has to come first.
 * Unlike the project canvas, this one is not marked to survive scene changes.
 */
#include "game/composition/SplashUiPrefabInstaller.h"

#include "game/screens/menus/SplashScreenView.h"
#include "game/screens/menus/SplashScreenViewController.h"
#include "game/ui/UiBindExtensions.h"

namespace game {

void SplashUiPrefabInstaller::InstallBindings(kit::di::Container& container) {
    auto& assets = container.Resolve<engine::AssetDatabase>();
    const CanvasCopy canvas = CanvasCopy::Create(container, _templates.Get(assets, _canvas), true);
    UiBindExtensions::BindUiView<SplashScreenViewController, SplashScreenView>(
        container, _templates.Get(assets, _splash), &canvas.Object->GetTransform(), false);
}

}  // namespace game
