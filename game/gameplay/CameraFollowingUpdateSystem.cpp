/*
 * Eases each following camera towards the figure by rewriting its position and rotation
 * components, not its transform. The filters are fetched once in DeclareFilters and read again on
 * each Run.
 */
#include "game/gameplay/CameraFollowingUpdateSystem.h"

#include "engine/core/Mathf.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"

namespace game {

void CameraFollowingUpdateSystem::DeclareFilters(kit::ecs::World& world) {
    _ragdolls = &world.GetFilter<kit::ecs::Include<RagdollComponent, LinkComponent>>();
    // A camera with InTweenComponent is left out, so the overview glide and this easing don't both
    // steer it.
    _cameras = &world.GetFilter<kit::ecs::Include<CameraComponent, LinkComponent, PositionComponent,
                                                  RotationComponent, FollowingComponent>,
                                kit::ecs::Exclude<InTweenComponent>>();
}

void CameraFollowingUpdateSystem::Run() {
    if (_cameras->IsEmpty() || _ragdolls->IsEmpty()) {
        return;  // nothing follows before the level starts
    }
    // The last figure in filter order, as every system that picks one view does.
    const RagdollView& figure =
        LinkedView<RagdollView>(_ragdolls->Get<LinkComponent>(_ragdolls->GetEntitiesCount() - 1));
    const engine::Vector3 follow = figure.GetOffset().Position();
    for (std::size_t i = 0; i < _cameras->GetEntitiesCount(); ++i) {
        const CameraView& view = LinkedView<CameraView>(_cameras->Get<LinkComponent>(i));
        const engine::Vector3 offset = _cameras->Get<FollowingComponent>(i).OffsetPosition;
        // A follow point (4, 2, 7) with offset (1, 3, -10) gives (5, 5, -10): the figure's own z
        // is dropped.
        const engine::Vector3 target{follow.x + offset.x, follow.y + offset.y, offset.z};
        // The clamp stops a smoothness above 1 from overshooting. At 0.01, a gap of 10 shrinks to
        // 9.9, then 9.801.
        const float t = engine::Mathf::Clamp01(view.GetSmoothness());
        engine::Vector3& position = _cameras->Get<PositionComponent>(i).Value;
        position = position + (target - position) * t;
        engine::Quaternion& rotation = _cameras->Get<RotationComponent>(i).Value;
        rotation = engine::Quaternion::Slerp(rotation, view.GetFollowingRotation(), t);
    }
}

}  // namespace game
