/*
 * Binds one scope's window services into its container, passing the installer's single layer value
 * to the mapper, the stack, the keys and the signals so that they all serve the same layer.
 */
#include "game/ui/SimpleUiInstaller.h"

#include "game/ui/UiBindExtensions.h"
#include "game/ui/UiSelectableMapperManager.h"
#include "game/ui/WindowKeys.h"
#include "game/ui/WindowState.h"
#include "game/ui/WindowsController.h"
#include "kit/di/Container.h"

namespace game {

void SimpleUiInstaller::InstallBindings(kit::di::Container& container) {
    // Lower orders start first, so the mapper (-1001) is up before the stack (-1000); keep that
    // sequence if either number changes.
    container.BindInterfacesAndSelfTo<UiSelectableMapperManager>()
        .AsSingle()
        .Eager()
        .WithArguments(_windowLayer)
        .WithStartupOrder(-1001);
    container.BindInterfacesAndSelfTo<WindowsController>()
        .AsSingle()
        .Eager()
        .WithArguments(_windowLayer)
        .WithStartupOrder(-1000);
    container.Bind<WindowState>().AsSingle();
    // With windowLayer 0 or 2 this branch is skipped, and the installer adds no UiInputMode to
    // that scope.
    if (_windowLayer == EWindowLayer::Project) {
        container.Bind<UiInputMode>().AsSingle();
    }
    // After the stack, before ordinary start-up hooks open the scope's first window.
    container.BindInterfacesAndSelfTo<WindowKeys>()
        .AsSingle()
        .Eager()
        .WithArguments(_windowLayer)
        .WithStartupOrder(-999);
    UiBindExtensions::BindUiSignals(container, _windowLayer);
}

}  // namespace game
