/*
 * Builds the level's interface inside the scope. The canvas is copied first because its transform
 * becomes the parent of nearly every view, and its camera is then adjusted and registered. After
 * that each controller is bound together with its view, whose template is looked up by the name
 * held in a field. The asset database must already be resolvable from the container when this
 * runs.
 */
#include "game/composition/GameUiPrefabInstaller.h"

#include "game/gameplay/TouchpadView.h"
#include "game/gameplay/TouchpadViewController.h"
#include "game/screens/level/GameOverController.h"
#include "game/screens/level/GameOverView.h"
#include "game/screens/level/HintController.h"
#include "game/screens/level/HintView.h"
#include "game/screens/level/InGameButtonsController.h"
#include "game/screens/level/InGameButtonsView.h"
#include "game/screens/level/InGameMenuController.h"
#include "game/screens/level/InGameMenuView.h"
#include "game/screens/level/LevelCompleteController.h"
#include "game/screens/level/LevelCompleteView.h"
#include "game/screens/level/StartToPlayController.h"
#include "game/screens/level/StartToPlayView.h"
#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/screens/menus/ConsentPopUpViewController.h"
#include "game/screens/menus/ECameraType.h"
#include "game/screens/menus/FocusView.h"
#include "game/screens/menus/FocusViewController.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/SettingsViewController.h"
#include "game/ui/UiBindExtensions.h"

namespace game {

void GameUiPrefabInstaller::InstallBindings(kit::di::Container& container) {
    auto& assets = container.Resolve<engine::AssetDatabase>();
    const CanvasCopy canvas = CanvasCopy::Create(container, _templates.Get(assets, _canvas), false);
    // Clears depth but keeps the colours already on the target, so the interface is drawn over
    // what earlier cameras rendered instead of wiping it.
    canvas.Camera->SetClearFlags(engine::ECameraClearFlags::DepthOnly);
    canvas.Camera->SetOrthographic(false);
    // As a root object the camera no longer follows changes to the canvas's transform.
    canvas.Camera->GetTransform().SetParent(nullptr);
    container.Bind<engine::Canvas>().FromInstance(*canvas.Canvas).Eager();
    // The id sets this camera apart from others in the container, so a request has to name
    // GameCamera to receive it.
    container.Bind<engine::Camera>()
        .WithId(ECameraType::GameCamera)
        .FromInstance(*canvas.Camera)
        .Eager();

    engine::Transform* parent = &canvas.Object->GetTransform();
    // Looks up a template by name for the bindings below. It captures locals by reference, so it
    // must not be kept beyond this call.
    auto view = [&](const std::string& name) -> const engine::GameObject& {
        return _templates.Get(assets, name);
    };
    UiBindExtensions::BindUiView<InGameMenuController, InGameMenuView>(container, view(_inGameMenu),
                                                                       parent, false);
    // The null parent keeps the overlay outside the level canvas, unlike the other views here.
    UiBindExtensions::BindUiView<FocusViewController, FocusView>(container, view(_focusView),
                                                                 nullptr, false);
    UiBindExtensions::BindUiView<ConsentPopUpViewController, ConsentPopUpTarget>(
        container, view(_consentPopUpTarget), parent, false);
    UiBindExtensions::BindUiView<TouchpadViewController, TouchpadView>(
        container, view(_touchpadView), parent, false);
    UiBindExtensions::BindUiView<GameOverController, GameOverView>(container, view(_gameOverView),
                                                                   parent, false);
    UiBindExtensions::BindUiView<LevelCompleteController, LevelCompleteView>(
        container, view(_levelCompleteView), parent, false);
    UiBindExtensions::BindUiView<InGameButtonsController, InGameButtonsView>(
        container, view(_inGameButtonsView), parent, false);
    UiBindExtensions::BindUiView<StartToPlayController, StartToPlayView>(
        container, view(_startToPlayView), parent, false);
    UiBindExtensions::BindUiView<HintController, HintView>(container, view(_hintView), parent,
                                                           false);
    // Describe does not list this name, so scene data cannot replace the default.
    UiBindExtensions::BindUiView<SettingsViewController, SettingsView>(
        container, view(_settingsView), parent, false);
}

}  // namespace game
