#include "game/gameplay/LevelEndSystem.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/TransformTweens.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/gameplay/LevelWindows.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"
#include "game/gameplay/RopeView.h"
#include "game/gameplay/TowerView.h"
#include "kit/ecs/World.h"

namespace game {

namespace {

// The last entity of a filter, as the systems that pick one view of a kind take it.
template <typename TFilter>
std::size_t LastIndex(const TFilter& filter, const char* what) {
    // Without this check the subtraction below would wrap around to a huge index on an empty
    // filter.
    if (filter.IsEmpty()) {
        throw std::logic_error(std::string("LevelEndSystem: the level has no ") + what +
                               " to finish a win with");
    }
    return filter.GetEntitiesCount() - 1;
}

}  // namespace

void LevelEndSystem::DeclareFilters(kit::ecs::World& world) {
    _towers = &world.GetFilter<kit::ecs::Include<TowerComponent, LinkComponent>>();
    _ragdolls = &world.GetFilter<kit::ecs::Include<RagdollComponent, LinkComponent>>();
    _cameras = &world.GetFilter<kit::ecs::Include<CameraComponent, LinkComponent>>();
    _ropes =
        &world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent, IsConnectedComponent>>();
}

void LevelEndSystem::Execute(kit::ecs::Entity entity) {
    if (disable || LevelAttempt::IsLeft(World())) {
        return;
    }
    const EGameStage stage = entity.Get<ChangeStageComponent>().Value;
    if (stage == EGameStage::Complete) {
        Win();
        LevelWindows::Open(_signalBus, LevelWindows::LevelComplete);
        disable = true;
    } else if (stage == EGameStage::Lose) {
        LevelWindows::Open(_signalBus, LevelWindows::GameOver);
        disable = true;
    }
}

void LevelEndSystem::Win() {
    FindViews();
    DetachRopes();
    MoveFigureOntoTower();
    ZoomCamera();
    ShowCelebration();
}

// The tower the figure touched. A win asked for without a touch has none and takes the last
// tower, as the views of a kind are picked elsewhere.
std::size_t LevelEndSystem::TowerIndex() const {
    const std::size_t last = LastIndex(*_towers, "tower");
    for (std::size_t i = 0; i <= last; ++i) {
        if (_towers->GetEntity(i).Has<TouchedTowerComponent>()) {
            return i;
        }
    }
    return last;
}

void LevelEndSystem::FindViews() {
    _towerView = &LinkedView<TowerView>(_towers->Get<LinkComponent>(TowerIndex()));
    const std::size_t figure = LastIndex(*_ragdolls, "figure");
    _ragdollEntity = _ragdolls->GetEntity(figure);
    _ragdollView = &LinkedView<RagdollView>(_ragdolls->Get<LinkComponent>(figure));
    const std::size_t camera = LastIndex(*_cameras, "camera");
    _cameraEntity = _cameras->GetEntity(camera);
    _cameraView = &LinkedView<CameraView>(_cameras->Get<LinkComponent>(camera));
}

void LevelEndSystem::DetachRopes() {
    // Each detach removes the rope from this filter; the lock keeps the walk over all of them.
    kit::ecs::FilterLock lock(*_ropes);
    const std::size_t count = _ropes->GetEntitiesCount();
    for (std::size_t i = 0; i < count; ++i) {
        LinkedView<RopeView>(_ropes->Get<LinkComponent>(i)).DetachBand();
    }
}

void LevelEndSystem::MoveFigureOntoTower() {
    // The middle of the bottom face of the trigger box, which sits on the tower's cap: a limb
    // that brushes the trigger's side must still bring the whole figure onto the tower, not
    // leave it standing in the air beside it. The box's own centre and size are used as they
    // are, without the transform's scale or rotation.
    engine::BoxCollider& trigger = _towerView->GetCollider();
    const engine::Vector3 box = trigger.GetTransform().Position() + trigger.Center();
    engine::Transform& figure = _ragdollView->Transform();
    _landing = {box.x, box.y - 0.5f * trigger.Size().y, box.z};
    _landingShift = _landing - figure.Position();
    trigger.SetEnabled(false);

    _ragdollEntity.Get<ImpactComponent>().Value = Reward;
    for (const engine::Ref<engine::Rigidbody>& body : _ragdollView->GetChildRbs()) {
        if (engine::Rigidbody* rigidbody = body.Get()) {
            rigidbody->SetConstraints(engine::ERigidbodyConstraints::None);
        }
    }
    _ragdollView->EnableAnimator();
    const float duration = _ragdollView->GetTweenDuration();
    engine::DOMove(_tweens, figure, _landing, duration);
    engine::DORotate(_tweens, figure, WinRotation, duration);
    _ragdollView->SetKinematic();
}

void LevelEndSystem::ZoomCamera() {
    _cameraEntity.Get<InTweenComponent>();
    // The followed point read now, before the figure's own tween has moved it, and carried
    // along with the figure to where it lands.
    const engine::Vector3 follow = _ragdollView->GetOffset().Position() + _landingShift;
    const engine::Vector3 zoom = _towerView->GetCameraZoomOffset().LocalPosition();
    engine::Transform& camera = _cameraView->Transform();
    const engine::Vector3 target{zoom.x + follow.x, zoom.y + follow.y, camera.Position().z};
    engine::DOMove(_tweens, camera, target, _cameraView->GetZoomTweenDuration());
}

void LevelEndSystem::ShowCelebration() {
    for (const engine::Ref<engine::GameObject>& object : _towerView->GetRain()) {
        // Objects that no longer exist are skipped, so the rest of the list is still shown.
        if (engine::GameObject* rain = object.Get()) {
            rain->SetActive(true);
        }
    }
}

}  // namespace game
