/*
 * Plays the overview glide as two tweens of equal length, one for rotation and one for position.
 * The component added first keeps the following system off the camera meanwhile.
 */
#include "game/gameplay/CameraInitSystem.h"

#include "engine/scene/TransformTweens.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "kit/ecs/World.h"

namespace game {

void CameraInitSystem::Execute(kit::ecs::Entity entity) {
    CameraView& view = LinkedView<CameraView>(entity.Get<LinkComponent>());
    entity.Get<InTweenComponent>();
    const engine::Transform& start = _screenVariables.GetPoint(StartTween);
    const engine::Vector3 end = _screenVariables.GetPoint(EndTween).Position();
    const float duration = _screenVariables.GetFloatValue(OverviewDuration);
    const engine::Quaternion playRotation = _screenVariables.GetPoint(FollowingOffset).Rotation();

    engine::Transform& camera = view.Transform();
    // The jump comes before the tweens are made, so that they leave from the overview start.
    camera.SetPositionAndRotation(start.Position(), start.Rotation());
    engine::DORotateQuaternion(_tweens, camera, playRotation, duration);
    std::weak_ptr<int> lifetime = _lifetime;
    // The callback captures no this pointer. The token is tested first, so an expired one skips
    // the entity check.
    engine::DOMove(_tweens, camera, end, duration).OnComplete([lifetime, entity] {
        if (!lifetime.expired() && entity.IsAlive()) {
            entity.Get<CameraInitFollowingEventComponent>();
        }
    });
}

}  // namespace game
