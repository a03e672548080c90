#pragma once
// The components of the level's world: plain value records without behaviour. Empty ones are
// markers that filters include or exclude. The generic ones of the reactive layer (add-event,
// remove-event, condition, listener) come from kit/ecs and are named here for the game.
//
// Sections: events; flags and identities; level play; general; input; listeners.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/world/EGameStage.h"
#include "game/world/ILinkable.h"
#include "game/world/Timer.h"
#include "game/world/Uid.h"
#include "kit/ecs/Components.h"

namespace game {

using kit::ecs::ConditionComponent;
using kit::ecs::EventAddComponent;
using kit::ecs::EventRemoveComponent;
using kit::ecs::IEventAddComponent;
using kit::ecs::IEventRemoveComponent;
using kit::ecs::IListener;
using kit::ecs::ListenerComponent;

/// Raised when an animation state of the tag T is entered; nothing raises it yet.
template <typename T>
struct StateMachineCallbackStart {};
/// Raised when an animation state of the tag T is left; nothing raises it yet.
template <typename T>
struct StateMachineCallbackEnd {};

// --- Events ----------------------------------------------------------------------------------

/// Request to move the level to a stage; lives on the stage entity.
struct ChangeStageComponent {
    EGameStage Value = EGameStage::Start;
};
/// Request to start the level and begin the camera following; on the camera entity.
struct CameraInitFollowingEventComponent {};
/// Request to write the level snapshot.
struct SaveGameEventComponent {};
/// The level clock reached a new second (minutes * 60 + seconds); one frame, on the timer.
struct TimerTickEventComponent {
    std::int32_t Second = 0;
};
struct ShowGameOverComponent {};

// --- Flags and identities --------------------------------------------------------------------

struct CameraComponent {};
struct ClueComponent {};
struct DeathZoneComponent {};
struct GameOverComponent {};
/// A tween owns the entity's transform: the position sync and the camera following skip it.
struct InTweenComponent {};
/// Availability flag whose add-event and remove-event drive IsAvailableSetViewSystem.
struct IsAvailableComponent {};
/// The rope is joined to the band entity with this identifier.
struct IsConnectedComponent {
    Uid bandUid;
};
/// Request to destroy the entity and its view.
struct IsDestroyedComponent {};
/// The player's figure (the same entity as the ragdoll).
struct PlayerComponent {};
struct RagdollComponent {};
struct RopeBandComponent {};
struct TowerComponent {};

// --- Level play ------------------------------------------------------------------------------

/// An intact rope: its anchor end and its band end.
struct RopeComponent {
    engine::Vector3 Point1;
    engine::Vector3 Point2;
};
/// A cut rope, drawn as two pieces.
struct CuttedRopeComponent {
    engine::Vector3 Point1;
    engine::Vector3 Point2;
    engine::Vector3 Point3;
    engine::Vector3 Point4;
};
/// The cutter and where it was on the previous frame.
struct CutterComponent {
    engine::Vector3 LastPosition;
};
/// The camera follows the figure with this offset.
struct FollowingComponent {
    engine::Vector3 OffsetPosition;
};
/// Coins that the level-complete window awards; on the player entity.
struct ImpactComponent {
    std::int32_t Value = 0;
};

// --- General ---------------------------------------------------------------------------------

struct UIdComponent {
    Uid Value;
};
/// The level's current stage; only on the stage entity.
struct GameStageComponent {
    EGameStage Value = EGameStage::Start;
};
/// The name under which the entity's view is spawned.
struct PrefabComponent {
    std::string Value;
};
/// The entity's view in the scene.
struct LinkComponent {
    ViewRef View;
};
struct PositionComponent {
    engine::Vector3 Value;
};
/// Zero-initialised like every component, so a fresh one holds the all-zero rotation.
struct RotationComponent {
    engine::Quaternion Value{0.0f, 0.0f, 0.0f, 0.0f};
};
/// The level clock; on the timer entity.
struct TimerComponent {
    Timer Value;
};
/// Speed factor of the level clock; 0 counts as 1.
struct MultiplierComponent {
    std::int32_t Value = 0;
};
/// Seconds that have passed for this entity, advanced on every frame outside the pause.
struct ElapsedTimeComponent {
    float Value = 0.0f;
};
/// Destroy the entity once its elapsed time exceeds Delay seconds.
struct IsDelayCleanUpComponent {
    float Delay = 0.0f;
};
struct SpeedComponent {
    float Value = 0.0f;
};

// --- Input (one frame each, each on an entity of its own) -----------------------------------

struct PointerDownComponent {
    engine::Vector2 Position;
};
/// The world position under the moving finger.
struct PointerDragComponent {
    engine::Vector3 Position;
};
struct PointerUpComponent {
    engine::Vector2 Position;
};
struct RemapPointComponent {
    engine::Vector2 Input;
    engine::Vector3 CubePos;
};

// --- Listeners -------------------------------------------------------------------------------

/// Called with true when IsAvailableComponent was added and false when it was removed.
struct IsAvailableListenerComponent : IListener {
    std::function<void(bool)> Value;
};

}  // namespace game
