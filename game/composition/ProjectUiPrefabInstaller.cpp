/*
 * Builds the project canvas first and then binds the black screen beneath it, since the canvas
 * transform is the parent given to the view. The templates stay held in _templates after
 * installation.
 */
#include "game/composition/ProjectUiPrefabInstaller.h"

#include "engine/scene/SceneRuntime.h"
#include "game/screens/menus/BlackScreenView.h"
#include "game/screens/menus/BlackScreenViewController.h"
#include "game/ui/UiBindExtensions.h"

namespace game {

void ProjectUiPrefabInstaller::InstallBindings(kit::di::Container& container) {
    auto& assets = container.Resolve<engine::AssetDatabase>();
    const CanvasCopy canvas = CanvasCopy::Create(container, _templates.Get(assets, _canvas), true);
    // The black screen covers every scene change, so it outlives them all.
    container.Resolve<engine::SceneRuntime>().DontDestroyOnLoad(*canvas.Object);
    // Clearing only the depth buffer keeps the scene picture already drawn by lower cameras;
    // clearing colour too would wipe it out.
    canvas.Camera->SetDepth(CameraDepth);
    canvas.Camera->SetClearFlags(engine::ECameraClearFlags::DepthOnly);
    UiBindExtensions::BindUiView<BlackScreenViewController, BlackScreenView>(
        container, _templates.Get(assets, _blackScreen), &canvas.Object->GetTransform(), false);
}

}  // namespace game
