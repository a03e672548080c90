/*
 * Turns a press of the start button into a component on the camera entity. Initialize reads View,
 * so the view has to be set before it runs; from then on a click leads to OnStartToPlay.
 */
#include "game/screens/level/StartToPlayController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/screens/level/LevelScreens.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"

namespace game {

void StartToPlayController::Initialize() {
    CustomButton& start =
        LevelScreens::Require(View->StartToPlay, StartToPlayView::TypeName, "StartToPlay");
    // The callback captures this, so the subscription is tied to the button's object.
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(start).Subscribe(
                      [this] { OnStartToPlay(); }),
                  start.GetGameObject());
}

void StartToPlayController::OnStartToPlay() {
    const kit::ecs::Entity camera = EcsExtensions::GetEntity<CameraComponent>(_world);
    // Without a camera entity the tap is dropped and nothing is kept for later.
    if (camera.IsNull()) {
        return;
    }
    // Get-or-add: a request still pending (or a second tap) adds nothing.
    camera.Get<CameraInitFollowingEventComponent>();
}

}  // namespace game
