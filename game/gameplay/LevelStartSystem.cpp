#include "game/gameplay/LevelStartSystem.h"

#include "engine/scene/TransformTweens.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LevelWindows.h"
#include "game/gameplay/LinkedView.h"
#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"

namespace game {

void LevelStartSystem::Execute(kit::ecs::Entity entity) {
    if (entity.Has<FollowingComponent>()) {
        return;
    }
    EcsExtensions::SetStage(World(), EGameStage::Play);
    LevelWindows::Open(_signalBus, LevelWindows::GameHud);
    _analyticsService.SendRequest(LevelStartEvent);

    // Killed without completing, so a glide cut short never raises its own start request.
    CameraView& view = LinkedView<CameraView>(entity.Get<LinkComponent>());
    engine::DOKill(_tweens, view.Transform());
    entity.Remove<InTweenComponent>();

    const engine::Transform& offset = _screenVariables.GetPoint(FollowingOffset);
    // The start button skips the rest of the glide: the camera takes its playing place and
    // angle at once, as every recorded start of play expects.
    entity.Get<RotationComponent>().Value = offset.Rotation();
    view.SetFollowingRotation(offset.Rotation());
    entity.Get<PositionComponent>().Value = _screenVariables.GetPoint(EndTween).Position();
    entity.Get<FollowingComponent>().OffsetPosition = offset.Position();
}

}  // namespace game
