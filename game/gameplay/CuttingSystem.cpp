#include "game/gameplay/CuttingSystem.h"

#include <stdexcept>

#include "engine/scene/Layers.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/CutterView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RopeView.h"

namespace game {

CuttingSystem::CuttingSystem(kit::signals::SignalBus& signalBus, engine::Input& input,
                             engine::PhysicsWorld& physics)
    : _signalBus(signalBus),
      _input(input),
      _physics(physics),
      _layerMask(engine::Layers::GetMask({RaycastMaskName})),
      _signalJoystickUpdate(false, engine::Vector2::Zero(), engine::Vector2::Zero()) {}

void CuttingSystem::DeclareFilters(kit::ecs::World& world) {
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _cameras = &world.GetFilter<kit::ecs::Include<CameraComponent, LinkComponent>>();
    _downs = &world.GetFilter<kit::ecs::Include<PointerDownComponent>>();
    _ups = &world.GetFilter<kit::ecs::Include<PointerUpComponent>>();
    _cutters =
        &world.GetFilter<kit::ecs::Include<CutterComponent, LinkComponent, PositionComponent>>();
    _ropes = &world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent>>();
}

void CuttingSystem::Run() {
    if (CurrentStage(*_gameStage) != EGameStage::Play) {
        // The finger may move anywhere while the level is paused; after the resume its path
        // starts afresh instead of joining the point where the pause caught it.
        EndStroke();
        return;
    }
    RefreshCamera();
    // A press of any finger that takes the primary pointer lands wherever that finger is.
    const bool newPress = !_downs->IsEmpty() || _input.GetMouseButtonDown(0);
    if (!_downs->IsEmpty()) {
        _pressed = true;
    }
    // Up after down: a finger that goes down and up within one frame leaves the cutter released.
    if (!_ups->IsEmpty()) {
        _pressed = false;
    }
    if (newPress) {
        EndStroke();
    }
    if (!_pressed) {
        // The finger left where it was released: the stroke's last chord ends there.
        if (_inStroke && TryCameraRaycast()) {
            HandleMouseMovement();
        }
        EndStroke();
        SendSignalJoystickUpdate(false, engine::Vector2::Zero());
        return;
    }
    if (TryCameraRaycast()) {
        HandleMouseMovement();
    } else {
        EndStroke();  // off the plane the path has no points to join
    }
    // After a miss this is where the cutter got to on an earlier frame.
    const engine::Vector3 last = RequireCutter().Get<CutterComponent>().LastPosition;
    const engine::Vector3 screen = RequireCamera().WorldToScreenPoint(last);
    SendSignalJoystickUpdate(true, {screen.x, screen.y});
}

// With several cameras the last in filter order stays in _camera. With none, the earlier reference
// is kept, and RequireCamera throws if it is empty.
void CuttingSystem::RefreshCamera() {
    for (std::size_t i = 0; i < _cameras->GetEntitiesCount(); ++i) {
        _camera = &LinkedView<CameraView>(_cameras->Get<LinkComponent>(i)).GetCamera();
    }
}

bool CuttingSystem::TryCameraRaycast() {
    engine::Camera& camera = RequireCamera();
    _ray = camera.ScreenPointToRay(_input.PrimaryPointerPosition());
    // The layer mask limits the cast to the cutting plane and the far clip distance limits its
    // length. Run uses _hit only when this returns true.
    return _physics.Raycast(_ray.origin, _ray.direction, camera.FarClipPlane(), _layerMask, _hit);
}

void CuttingSystem::HandleMouseMovement() {
    const kit::ecs::Entity cutter = RequireCutter();
    const engine::Vector3 last = cutter.Get<CutterComponent>().LastPosition;
    const engine::Vector3 current = _hit.Point;
    cutter.Get<PositionComponent>().Value = current;
    CutterView& view = LinkedView<CutterView>(cutter.Get<LinkComponent>());
    // The position sync would bring the view here only next frame, and the trail samples the
    // view this frame: placed now, the trail's points are the chords' ends themselves.
    view.MoveTo(current);
    if (_inStroke) {
        HandleCut(last, current);
    } else {
        view.StartTrail();
        _inStroke = true;
    }
    cutter.Get<CutterComponent>().LastPosition = current;
}

void CuttingSystem::EndStroke() {
    if (!_inStroke) {
        return;
    }
    _inStroke = false;
    if (!_cutters->IsEmpty()) {
        LinkedView<CutterView>(RequireCutter().Get<LinkComponent>()).DisableTrail();
    }
}

void CuttingSystem::HandleCut(engine::Vector3 start, engine::Vector3 end) {
    const engine::Vector2 cutterStart{start.x, start.y};
    const engine::Vector2 cutterEnd{end.x, end.y};
    // A cut removes the rope's RopeComponent; the lock keeps the others at their places.
    kit::ecs::FilterLock lock(*_ropes);
    // The count is taken once, under the lock, so each rope present at the start is offered the
    // stroke even if an earlier one was cut.
    const std::size_t count = _ropes->GetEntitiesCount();
    for (std::size_t i = 0; i < count; ++i) {
        LinkedView<RopeView>(_ropes->Get<LinkComponent>(i)).TryToCut(cutterStart, cutterEnd);
    }
}

void CuttingSystem::SendSignalJoystickUpdate(bool isPressed, engine::Vector2 buttonPosition) {
    _signalJoystickUpdate.IsPressed = isPressed;
    _signalJoystickUpdate.ButtonPosition = buttonPosition;
    _signalBus.Fire(_signalJoystickUpdate);
}

engine::Camera& CuttingSystem::RequireCamera() const {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        throw std::logic_error(
            "CuttingSystem: the level has no camera view yet; the camera entity's view is "
            "spawned from the \"MainCamera\" template on the first frame");
    }
    return *camera;
}

kit::ecs::Entity CuttingSystem::RequireCutter() const {
    if (_cutters->IsEmpty()) {
        throw std::logic_error(
            "CuttingSystem: the level has no linked cutter; its view is spawned from the "
            "\"Cutter\" template on the first frame");
    }
    return _cutters->GetEntity(0);
}

}  // namespace game
