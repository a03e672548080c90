/*
 * Turns the pointer into cutter movement and rope cuts. Run updates _pressed from the pointer
 * filters, casts the pointer into _hit, and HandleMouseMovement makes that hit the cutter's new
 * position and, for a short step, passes the segment to the ropes. LastPosition on the cutter's
 * component carries the end of one step to the start of the next. The camera has to be refreshed
 * before the cast and the signal, since both go through RequireCamera. A frame of play that does
 * not throw ends in one joystick signal.
 */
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
        return;
    }
    RefreshCamera();
    // Events only flip _pressed, so a finger held down without new events keeps steering the
    // cutter on later frames.
    if (!_downs->IsEmpty()) {
        _pressed = true;
    }
    // Up after down: a finger that goes down and up within one frame leaves the cutter released.
    if (!_ups->IsEmpty()) {
        _pressed = false;
    }
    if (!_pressed) {
        // A released frame still fires the signal, with a zero position, so listeners hear of the
        // release from the signal itself.
        SendSignalJoystickUpdate(false, engine::Vector2::Zero());
        return;
    }
    if (TryCameraRaycast()) {
        HandleMouseMovement();
    }
    // After a miss this is where the cutter got to on an earlier frame.
    const engine::Vector3 last = RequireCutter().Get<CutterComponent>().LastPosition;
    // Read after HandleMouseMovement has stored the new point, so on a hit the signal reports this
    // frame's position, converted back to screen coordinates.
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
    // Copied before the component is overwritten at the end of the method; it is the start of the
    // stroke.
    const engine::Vector3 last = cutter.Get<CutterComponent>().LastPosition;
    const engine::Vector3 current = _hit.Point;
    cutter.Get<PositionComponent>().Value = current;
    CutterView& view = LinkedView<CutterView>(cutter.Get<LinkComponent>());
    if (CheckCutDistant(last, current)) {
        view.EnableTrail();
        HandleCut(last, current);
    } else {
        view.DisableTrail();
    }
    // Stored even when the step was too long to cut. After a jump from x = 0 to x = 5 nothing is
    // cut, but a next step to x = 6 is measured from 5 and cuts again.
    cutter.Get<CutterComponent>().LastPosition = current;
}

bool CuttingSystem::CheckCutDistant(engine::Vector3 last, engine::Vector3 current) const {
    // Depth is left out. A step of (1, 1) has length 1.41 and cuts, a step of exactly 2 does not,
    // and a finger at rest, with length 0, counts as cutting.
    const engine::Vector2 moved{current.x - last.x, current.y - last.y};
    return moved.Magnitude() < CutterError;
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
