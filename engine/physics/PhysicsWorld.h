#pragma once
// The physics service: one Bullet world serving every loaded scene. Physics components register
// with it when they go live, through the scene runtime's services
// (runtime.SetService<PhysicsWorld>(&world) before scenes load). The frame loop calls Step with
// the fixed step (0.02 s) and DeliverEvents after the steps of a frame:
//
//   loop.Add(EFramePhase::FixedStep, [&](float dt) { world.Step(dt); });
//   loop.Add(EFramePhase::AfterPhysics, [&](float) { world.DeliverEvents(); });
//
// A step, in order: colliders find their bodies and shapes are rebuilt where something changed;
// static colliders, triggers and kinematic bodies take their transforms' poses (a dynamic body
// whose transform was moved by code is teleported there); joints waiting for their bodies are
// built; springs apply their forces; Bullet advances once by dt (no substeps, so the same scene
// and input give the same poses); dynamic bodies write their poses to their transforms, parents
// before children; triggers record the colliders that entered them. Ray casts see the poses of
// the last step, plus whatever code moved since.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class SpringJoint;
class Transform;
namespace detail {
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
struct SpringRecord;
}  // namespace detail

struct PhysicsWorldSettings {
    Vector3 Gravity{0.0f, -9.81f, 0.0f};
    /// Constraint solver passes per step; more keeps long joint chains (a ragdoll) stiffer.
    int SolverIterations = 30;
};

class PhysicsWorld {
public:
    /// The step the frame loop runs, in seconds.
    static constexpr float FixedTimeStep = 0.02f;
    static constexpr int AllLayers = -1;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);

    explicit PhysicsWorld(PhysicsWorldSettings settings = {});
    /// Components still registered are let go; they stay on their objects, unsimulated.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by dt seconds as one step; does nothing at all while automatic
    /// simulation is off, and nothing for dt <= 0.
    void Step(float dt);
    /// While off, Step is a no-op: no body moves, no joint acts, no trigger reports (the pause).
    void SetAutoSimulation(bool on) { _autoSimulation = on; }
    bool AutoSimulation() const { return _autoSimulation; }
    /// Steps taken so far (skipped steps do not count).
    std::uint64_t StepCount() const { return _stepCount; }

    /// Runs the trigger-enter handlers for the entries the steps since the last call found, in
    /// the order found. Entries whose trigger was switched off or whose collider was destroyed
    /// meanwhile are dropped. Main thread only; a handler that throws stops the delivery, and
    /// the entries after it wait for the next call.
    void DeliverEvents();
    /// Entries found and not yet delivered.
    std::size_t PendingEventCount() const { return _pendingEvents.size(); }

    /// Casts a ray from origin along direction (any length) up to maxDistance metres and
    /// reports the nearest collider on a layer of layerMask (bit n for layer n). Triggers are hit
    /// unless hitTriggers is false, so a level's cutting plane can be a trigger on
    /// "RopeRaycastPlane" that the figure passes through. Rays that start inside a collider do
    /// not hit it. A zero direction or a distance <= 0 hits nothing.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 RaycastHit& hit, bool hitTriggers = true);

    /// Layers collide with each other unless told otherwise; also governs trigger entries.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Bit n set when layer collides with layer n; 0 for a layer outside 0..31.
    int LayerCollisionMask(int layer) const;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    /// Brings the Bullet world up to date with the scene now (attachments, shapes, joints,
    /// filters, poses moved by code). Step and Raycast call it; others rarely need to.
    void SyncTransforms();

    /// Replaces the Bullet world by a new one, as if this object had just been made (the
    /// settings, gravity and layer rules stay). Bullet's broadphase and solver keep state across
    /// body removal, so a scene placed again into a used world does not move bit for bit as it
    /// did the first time; a rebuilt level needs this. Throws std::logic_error while any body,
    /// collider or joint is still registered.
    void Reset();
    /// A hash of every registered body's pose and velocities (every bit of them), in
    /// registration order: two worlds in the same state hash the same.
    std::uint64_t StateHash() const;

    /// Bodies and colliders registered; for tests and tools.
    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ColliderCount() const { return _colliders.size(); }

private:
    friend class Rigidbody;
    friend class Collider;
    friend class SpringJoint;
    friend class Joint;

    struct TriggerEvent {
        Ref<Collider> Trigger;
        Ref<Collider> Other;
    };

    // Registration, from the components' OnEnable/OnDisable.
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(SpringJoint& joint);
    void Remove(SpringJoint& joint);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void ColliderChanged(Collider& collider);
    void JointChanged(Joint& joint);
    void BodySettingsChanged(detail::BodyRecord& body);
    void KinematicChanged(detail::BodyRecord& body);
    void ConstraintsChanged(detail::BodyRecord& body);

    // The step, in order.
    void ResolveAttachments();
    void RebuildShapes();
    void RebuildBody(detail::BodyRecord& body);
    void RebuildStandalone(detail::ColliderRecord& collider);
    void SyncBodyPoses();
    void SyncStandalonePoses();
    void BuildJoints();
    void RefreshFilters();
    void ApplySprings(float dt);
    void PrepareBodies(float dt);
    void WriteBackPoses();
    void DetectTriggerEntries();
    void MakeBulletWorld();

    // Helpers.
    detail::BodyRecord* FindBody(const Rigidbody* body) const;
    detail::BodyRecord* ResolveOwner(const Collider& collider) const;
    void DetachCollider(detail::ColliderRecord& collider);
    void DropConstraints(const detail::BodyRecord& body);
    void DropConstraint(detail::JointRecord& joint);
    void Wake(detail::BodyRecord* body);
    int LayerBit(const Collider& collider) const;

    Vector3 _gravity;
    int _solverIterations = 30;
    bool _autoSimulation = true;
    std::uint64_t _stepCount = 0;
    std::uint64_t _lastSerial = 0;
    bool _attachmentsDirty = false;
    float _dampingStep = 0.0f;  // the step the drag values were converted for
    std::array<std::uint32_t, Layers::Count> _collisionRows{};

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    // Registration order is the simulation's order: it keeps runs repeatable.
    std::vector<std::unique_ptr<detail::BodyRecord>> _bodies;
    std::vector<std::unique_ptr<detail::ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<detail::JointRecord>> _joints;
    std::vector<std::unique_ptr<detail::SpringRecord>> _springs;
    std::vector<detail::BodyRecord*> _writeOrder;
    std::vector<TriggerEvent> _pendingEvents;
};

}  // namespace engine
