#pragma once
// The cutter and the cuts. Each frame of play it follows the finger (the live pointer cast onto
// the cutting plane, layer "RopeRaycastPlane") and hands the chord from the cutter's previous
// position to its new one to every intact rope, however long the chord is, so a fast flick cuts
// every rope its path crosses. A stroke is the path of one unbroken movement: it ends wherever
// the path jumps instead of moving (a release, a new press of whichever finger, a frame whose
// ray misses the plane, any frame outside Play such as a pause), and the first sample after a
// jump only starts the next stroke. The trail draws exactly the strokes. The finger is reported
// to the HUD every frame of play; pointer events of other stages are dropped with their frame.

#include <string_view>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "game/gameplay/CurrentStage.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/world/Components.h"
#include "game/world/EcsSystem.h"
#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace game {

class CuttingSystem : public EcsSystem, public IEcsUpdateSystem {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, engine::Input&, engine::PhysicsWorld&>;
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    /// The physics layer of the cutting plane.
    static constexpr std::string_view RaycastMaskName = "RopeRaycastPlane";
    CuttingSystem(kit::signals::SignalBus& signalBus, engine::Input& input,
                  engine::PhysicsWorld& physics);

    void Run() override;

    /// True while a finger counts as down (for tests and tools).
    bool IsPressed() const { return _pressed; }
    /// True while the cutter's last position starts the next chord of an unbroken stroke.
    bool InStroke() const { return _inStroke; }

protected:
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using CameraFilter = kit::ecs::Filter<kit::ecs::Include<CameraComponent, LinkComponent>>;
    using DownFilter = kit::ecs::Filter<kit::ecs::Include<PointerDownComponent>>;
    using UpFilter = kit::ecs::Filter<kit::ecs::Include<PointerUpComponent>>;
    using CutterFilter =
        kit::ecs::Filter<kit::ecs::Include<CutterComponent, LinkComponent, PositionComponent>>;
    using RopeFilter = kit::ecs::Filter<kit::ecs::Include<RopeComponent, LinkComponent>>;

    void RefreshCamera();
    bool TryCameraRaycast();
    void HandleMouseMovement();
    void EndStroke();
    void HandleCut(engine::Vector3 start, engine::Vector3 end);
    void SendSignalJoystickUpdate(bool isPressed, engine::Vector2 buttonPosition);
    engine::Camera& RequireCamera() const;
    kit::ecs::Entity RequireCutter() const;

    kit::signals::SignalBus& _signalBus;
    engine::Input& _input;
    engine::PhysicsWorld& _physics;
    int _layerMask = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Ray _ray;
    engine::RaycastHit _hit;
    SignalJoystickUpdate _signalJoystickUpdate;
    bool _pressed = false;
    bool _inStroke = false;

    StageFilter* _gameStage = nullptr;
    CameraFilter* _cameras = nullptr;
    DownFilter* _downs = nullptr;
    UpFilter* _ups = nullptr;
    CutterFilter* _cutters = nullptr;
    RopeFilter* _ropes = nullptr;
};

}  // namespace game
