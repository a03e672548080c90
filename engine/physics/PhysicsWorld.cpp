// The physics world.
//
// Sections:
//   1. Small helpers
//   2. Construction, settings, layers
//   3. Registration of bodies, colliders, springs and joints
//   4. The step
//   5. Sync: attachments, shapes, poses, joints, filters
//   6. Springs, write-back, trigger entries
//   7. Events and ray casts

#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/PhysicsService.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ERecordKind;
using detail::JointRecord;
using detail::ToBt;
using detail::ToEngine;

// ---- 1. Small helpers ------------------------------------------------------------------

namespace {

constexpr float kMaxRayLength = 1.0e6f;      // metres; an "infinite" ray stops here
constexpr float kSleepLinearSpeed = 0.05f;   // m/s under which a body may fall asleep
constexpr float kSleepAngularSpeed = 0.05f;  // rad/s
// Both bodies and standalone colliders get this value. Bullet by default multiplies the friction
// of the two touching objects, so a contact between two of them works with 0.6 · 0.6 = 0.36.
constexpr float kFriction = 0.6f;
constexpr float kAnchorWakeDistance = 1.0e-5f;  // metres a spring end moves to wake the other

// Bullet hands back an untyped user pointer, and the user index set beside it tells which record
// it points at. The kind has to be compared before the cast, since a body record read as a
// collider record would be garbage. Null comes back for a null object and for one of another kind.
template <typename Record>
Record* RecordOf(const btCollisionObject* object, ERecordKind kind) {
    if (object == nullptr || object->getUserIndex() != static_cast<int>(kind)) {
        return nullptr;
    }
    return static_cast<Record*>(object->getUserPointer());
}

// Bullet damps as v *= (1 − d)^dt; drag asks for v *= 1 / (1 + drag·dt) per step.
float DampingFor(float drag, float dt) {
    // Also keeps dt out of the division below when it is zero.
    if (drag <= 0.0f || dt <= 0.0f) {
        return 0.0f;
    }
    // Solves (1 − d)^dt = 1 / (1 + drag·dt) for d. With drag 1 and dt 0.02 the power is 1.02^−50 ≈
    // 0.37, so d ≈ 0.63, and Bullet's 0.37^0.02 gives back 1 / 1.02 ≈ 0.98 for the step. The
    // result depends on dt, which is why PrepareBodies sets the damping again when the step length
    // changes.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Counts the parents above an object: 0 for a root, 1 for its child. WriteBackPoses sorts by it.
int HierarchyDepth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

// Builds a right-handed frame with X along the axis and Z as the part of the secondary direction
// perpendicular to it. Axis (2, 0, 0) with secondary (1, 1, 0) gives x = (1, 0, 0), z = (0, 1, 0)
// and y = z × x = (0, 0, −1). A zero axis falls back to Right, so the frame stays a valid
// rotation.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::Zero()) {
        x = Vector3::Right();
    }
    Vector3 z = (secondary - x * Vector3::Dot(x, secondary)).Normalized();
    // Z vanishes when the secondary direction is zero or parallel to the axis. Another direction
    // then stands in: Up, unless x itself runs nearly along Y, where Up would vanish in the same
    // way.
    if (z == Vector3::Zero()) {
        const Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
        z = (other - x * Vector3::Dot(x, other)).Normalized();
    }
    const Vector3 y = Vector3::Cross(z, x);
    // The constructor takes its numbers row by row, so writing them in this order puts x, y and z
    // into the columns, which is what turns joint coordinates into object coordinates.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

std::string Where(const Component& c) {
    return std::string(c.Type().Name) + " on \"" + c.GetGameObject().Path() + "\"";
}

}  // namespace

PhysicsWorld* detail::FindPhysicsWorld(const Component& component) {
    PhysicsWorld* world = component.GetGameObject().GetScene().Runtime().GetService<PhysicsWorld>();
    if (world == nullptr) {
        Log::Once(ELogLevel::Warning, "PhysicsWorld.missing",
                  "[PhysicsWorld] No physics world is set on the scene runtime, so physics "
                  "components stand still (first: " +
                      Where(component) +
                      "). Call runtime.SetService<PhysicsWorld>(&world) before scenes load.");
    }
    return world;
}

// ---- 2. Construction, settings, layers ------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsWorldSettings settings)
    : _gravity(settings.Gravity),
      _solverIterations(settings.SolverIterations),
      _dampingStep(FixedTimeStep) {
    if (settings.SolverIterations < 1) {
        throw std::invalid_argument("PhysicsWorldSettings.SolverIterations must be 1 or more.");
    }
    _collisionRows.fill(0xFFFFFFFFu);
    MakeBulletWorld();
}

void PhysicsWorld::MakeBulletWorld() {
    // Torn down in the reverse order of making: the world refers to the others.
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _configuration.reset();
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    _world->setGravity(ToBt(_gravity));
    _world->getSolverInfo().m_numIterations = _solverIterations;
}

void PhysicsWorld::Reset() {
    if (!_bodies.empty() || !_colliders.empty() || !_joints.empty() || !_springs.empty()) {
        throw std::logic_error("PhysicsWorld::Reset: " + std::to_string(_bodies.size()) +
                               " bodies and " + std::to_string(_colliders.size()) +
                               " colliders are still registered; unload their scenes first.");
    }
    MakeBulletWorld();
    _stepCount = 0;
    _lastSerial = 0;
    _attachmentsDirty = false;
    _writeOrder.clear();
    _pendingEvents.clear();
}

namespace {

void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    // FNV-1a: enough to tell states apart, and the same on every run.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
}

void HashVector(std::uint64_t& hash, const btVector3& v) {
    const btScalar xyz[3] = {v.x(), v.y(), v.z()};
    HashBytes(hash, xyz, sizeof(xyz));
}

}  // namespace

std::uint64_t PhysicsWorld::StateHash() const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& record : _bodies) {
        const btRigidBody& body = *record->Body;
        const btTransform& pose = body.getWorldTransform();
        HashVector(hash, pose.getOrigin());
        const btQuaternion rotation = pose.getRotation();
        const btScalar q[4] = {rotation.x(), rotation.y(), rotation.z(), rotation.w()};
        HashBytes(hash, q, sizeof(q));
        HashVector(hash, body.getLinearVelocity());
        HashVector(hash, body.getAngularVelocity());
    }
    return hash;
}

PhysicsWorld::~PhysicsWorld() {
    // Joints go first, because dropping a constraint wakes the body records it refers to and
    // Bullet's constraint points at both bodies. The back pointers of each component are cleared
    // as well, so a component that outlives the world does not reach into freed records.
    for (auto& joint : _joints) {
        DropConstraint(*joint);
        joint->Component->_world.Value = nullptr;
        joint->Component->_record.Value = nullptr;
    }
    for (auto& spring : _springs) {
        spring->Component->_world.Value = nullptr;
        spring->Component->_record.Value = nullptr;
    }
    for (auto& collider : _colliders) {
        if (collider->Object) {
            _world->removeCollisionObject(collider->Object.get());
        }
        collider->Component->_world.Value = nullptr;
        collider->Component->_record.Value = nullptr;
    }
    for (auto& body : _bodies) {
        _world->removeRigidBody(body->Body.get());
        body->Component->_world.Value = nullptr;
        body->Component->_record.Value = nullptr;
    }
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Goes through the settings of each body, so sleeping bodies get the new value too and dynamic
    // ones wake up. A body at rest under the old gravity would otherwise stay where it is. Bodies
    // without gravity keep their zero.
    for (auto& body : _bodies) {
        BodySettingsChanged(*body);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Both layers are checked before either row is touched, so a throw leaves the table as it was.
    for (int layer : {layerA, layerB}) {
        if (layer < 0 || layer >= Layers::Count) {
            throw std::out_of_range("IgnoreLayerCollision: layer " + std::to_string(layer) +
                                    " is outside 0.." + std::to_string(Layers::Count - 1) + ".");
        }
    }
    // The table is kept symmetric by writing both rows. Ignoring layers 3 and 5 clears bit 5
    // (value 32) in row 3 and bit 3 (value 8) in row 5. Objects already in the world pick the
    // change up in RefreshFilters at the next sync.
    const auto set = [ignore](std::uint32_t& row, int layer) {
        row = ignore ? row & ~(1u << layer) : row | (1u << layer);
    };
    set(_collisionRows[static_cast<std::size_t>(layerA)], layerB);
    set(_collisionRows[static_cast<std::size_t>(layerB)], layerA);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    for (int layer : {layerA, layerB}) {
        if (layer < 0 || layer >= Layers::Count) {
            throw std::out_of_range("GetIgnoreLayerCollision: layer " + std::to_string(layer) +
                                    " is outside 0.." + std::to_string(Layers::Count - 1) + ".");
        }
    }
    return (_collisionRows[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

// Unlike the public layer methods this does not throw: a layer out of range gives an empty mask,
// and LayerBit gives an empty group for it, so such an object collides with nothing.
int PhysicsWorld::LayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= Layers::Count) {
        return 0;
    }
    return static_cast<int>(_collisionRows[static_cast<std::size_t>(layer)]);
}

int PhysicsWorld::LayerBit(const Collider& collider) const {
    const int layer = collider.GetGameObject().Layer();
    return layer >= 0 && layer < Layers::Count ? static_cast<int>(1u << layer) : 0;
}

// ---- 3. Registration ------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& component) {
    // A second Add for a registered component does nothing, so there is one record per component.
    if (component._record.Value != nullptr) {
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    // It runs before anything is registered.
    if (!(component._mass > 0.0f) || !std::isfinite(component._mass)) {
        throw std::invalid_argument(Where(component) + ": mass must be a positive number, not " +
                                    std::to_string(component._mass) + ".");
    }
    auto record = std::make_unique<BodyRecord>();
    record->Component = &component;
    record->Serial = ++_lastSerial;
    record->Empty = std::make_unique<btEmptyShape>();
    const Transform& t = component.GetTransform();
    record->SeenPosition = t.Position();
    record->SeenRotation = t.Rotation();
    // The inertia given here only lasts until BodySettingsChanged below replaces it with the
    // record's own, scaled by the mass. The empty shape stands in until a collider is attached,
    // since a Bullet body needs some shape.
    btRigidBody::btRigidBodyConstructionInfo info(component._mass, nullptr, record->Empty.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    info.m_friction = kFriction;
    info.m_startWorldTransform = ToBt(record->SeenPosition, record->SeenRotation);
    record->Body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record->Body;
    body.setUserPointer(record.get());
    body.setUserIndex(static_cast<int>(ERecordKind::Body));
    body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    _world->addRigidBody(&body, 0, 0);  // filters come with the colliders
    component._world.Value = this;
    component._record.Value = record.get();
    // Has to follow addRigidBody, which gives a body the world's gravity; this call then settles
    // whether the body really takes it. It also sets the linear and angular factors that the two
    // lines below multiply by, so a stored velocity along a frozen axis is dropped.
    BodySettingsChanged(*record);
    body.setLinearVelocity(ToBt(component._velocity) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(component._angularVelocity) * body.getAngularFactor());
    _bodies.push_back(std::move(record));
    // Colliders at or below this object may so far stand alone or belong to a body higher up. The
    // next sync looks for their owner again.
    _attachmentsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& component) {
    BodyRecord* record = FindBody(&component);
    if (record == nullptr) {
        return;
    }
    // Constraints and colliders let go while the record is still alive, because both refer to it.
    // The joints stay registered without a constraint, and the colliders are placed anew at the
    // next sync, on a body further up or on their own.
    DropConstraints(*record);
    for (auto& collider : _colliders) {
        if (collider->Owner == record) {
            DetachCollider(*collider);
        }
    }
    // What the body was doing stays with the component, for a body that is switched back on.
    component._velocity = ToEngine(record->Body->getLinearVelocity());
    component._angularVelocity = ToEngine(record->Body->getAngularVelocity());
    _world->removeRigidBody(record->Body.get());
    component._world.Value = nullptr;
    component._record.Value = nullptr;
    // The list holds plain pointers to body records, one of which is about to be freed.
    _writeOrder.clear();
    std::erase_if(_bodies, [record](const auto& b) { return b.get() == record; });
    _attachmentsDirty = true;
}

void PhysicsWorld::Add(Collider& component) {
    if (component._record.Value != nullptr) {
        return;
    }
    // Throws before the collider is registered. The Bullet shape itself is built at the next sync,
    // once the owner is known.
    detail::ValidateShape(component.Shape(), Where(component));
    auto record = std::make_unique<ColliderRecord>();
    record->Component = &component;
    record->Serial = ++_lastSerial;
    component._world.Value = this;
    component._record.Value = record.get();
    _colliders.push_back(std::move(record));
    _attachmentsDirty = true;
}

void PhysicsWorld::Remove(Collider& component) {
    ColliderRecord* record = component._record.Value;
    if (record == nullptr || component._world.Value != this) {
        return;
    }
    // If the collider is part of a body, this hands its shape to the body's Retired list. The
    // record can then be freed although the body's compound still points at that shape.
    DetachCollider(*record);
    component._world.Value = nullptr;
    component._record.Value = nullptr;
    std::erase_if(_colliders, [record](const auto& c) { return c.get() == record; });
}

void PhysicsWorld::ColliderChanged(Collider& component) {
    if (ColliderRecord* record = component._record.Value) {
        detail::ValidateShape(component.Shape(), Where(component));
        // Takes the collider out entirely instead of just marking the shape, because a change can
        // also turn a solid into a trigger or back, which moves it between the body's compound and
        // an object of its own. An invalid shape throws above, before the old placement is given
        // up.
        DetachCollider(*record);
        _attachmentsDirty = true;
    }
}

// A spring has no Bullet constraint: the record only remembers its ends, and ApplySprings turns
// the spring into forces at each step.
void PhysicsWorld::Add(SpringJoint& joint) {
    if (joint._record.Value != nullptr) {
        return;
    }
    auto record = std::make_unique<detail::SpringRecord>();
    record->Component = &joint;
    joint._world.Value = this;
    joint._record.Value = record.get();
    _springs.push_back(std::move(record));
}

void PhysicsWorld::Remove(SpringJoint& joint) {
    detail::SpringRecord* record = joint._record.Value;
    if (record == nullptr || joint._world.Value != this) {
        return;
    }
    // A body held at rest by the spring may be asleep; it has to notice the spring is gone.
    // Weak handles only: this also runs from the joint's destructor, amid its object's.
    Wake(FindBody(record->Own.Get()));
    Wake(FindBody(joint._connectedBody.Get()));
    joint._world.Value = nullptr;
    joint._record.Value = nullptr;
    std::erase_if(_springs, [record](const auto& s) { return s.get() == record; });
}

// Only registers the joint. BuildJoints makes the constraint once the bodies it needs are
// simulated, and tries again at each sync until then.
void PhysicsWorld::Add(Joint& joint) {
    if (joint._record.Value != nullptr) {
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->Component = &joint;
    joint._world.Value = this;
    joint._record.Value = record.get();
    _joints.push_back(std::move(record));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointRecord* record = joint._record.Value;
    if (record == nullptr || joint._world.Value != this) {
        return;
    }
    DropConstraint(*record);
    joint._world.Value = nullptr;
    joint._record.Value = nullptr;
    std::erase_if(_joints, [record](const auto& j) { return j.get() == record; });
}

// Dropping the constraint is enough to apply new settings, since BuildJoints makes a new one for a
// joint without one at the next sync. The captured frame on the connected body stays in the joint,
// so the pivot does not shift.
void PhysicsWorld::JointChanged(Joint& joint) {
    if (JointRecord* record = joint._record.Value) {
        DropConstraint(*record);
    }
}

// Brings the Bullet body in line with the component's fields: kind, mass, gravity, damping and
// frozen axes. It can be called repeatedly, and it wakes a dynamic body each time.
void PhysicsWorld::BodySettingsChanged(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    const Rigidbody& c = *record.Component;
    if (c._isKinematic) {
        // Bullet marks a body static when its mass is set to zero. The flags are therefore set
        // after the mass, taking the static mark off again and leaving the body kinematic.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(
            body.getCollisionFlags() &
            ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
        // LocalInertia is kept for a mass of one, so it is scaled here: 0.4 about an axis becomes
        // 2.0 for a mass of 5. The world tensor is refreshed at once because the springs read it
        // before Bullet's next step.
        body.setMassProps(c._mass, record.LocalInertia * c._mass);
        body.updateInertiaTensor();
        // A plain activate does not replace DISABLE_DEACTIVATION. Without the forced state, a body
        // that was kinematic before could not fall asleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
        }
        body.activate(true);
    }
    // Comes after the mass, since Bullet turns the acceleration into a force with the mass it has
    // at this moment. The flag keeps a later gravity change on the Bullet world from overwriting a
    // body that opted out.
    if (c._useGravity && !c._isKinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // Uses the length of the latest step, or the fixed step before the first one, so the damping
    // suits the step most likely to come next.
    body.setDamping(DampingFor(c._drag, _dampingStep), DampingFor(c._angularDrag, _dampingStep));
    ConstraintsChanged(record);
}

void PhysicsWorld::KinematicChanged(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    // The switch starts from rest where the body is: no velocity jump from an old pose.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    BodySettingsChanged(record);
    // Zeroed again after the switch because a kinematic body may carry a velocity that Bullet
    // derived from its movement, which the now dynamic body would keep flying with.
    if (!record.Component->_isKinematic) {
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

// A frozen axis gets factor 0 and a free one 1, and Bullet multiplies by them when it applies
// forces and impulses. The present velocity is multiplied too, since factors alone would not stop
// existing motion: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
void PhysicsWorld::ConstraintsChanged(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    const ERigidbodyConstraints flags = record.Component->_constraints;
    const auto free = [flags](ERigidbodyConstraints f) { return HasFlags(flags, f) ? 0.0f : 1.0f; };
    const btVector3 linear(free(ERigidbodyConstraints::FreezePositionX),
                           free(ERigidbodyConstraints::FreezePositionY),
                           free(ERigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(ERigidbodyConstraints::FreezeRotationX),
                            free(ERigidbodyConstraints::FreezeRotationY),
                            free(ERigidbodyConstraints::FreezeRotationZ));
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    Wake(&record);
}

// ---- 4. The step ----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // The negated comparison refuses NaN as well as zero and negative steps.
    if (!_autoSimulation || !(dt > 0.0f)) {
        return;
    }
    // Changes made by code reach Bullet first. The bodies are then prepared and the springs add
    // their forces, because Bullet uses up the gathered forces within the step.
    SyncTransforms();
    PrepareBodies(dt);
    ApplySprings(dt);
    _world->stepSimulation(dt, 0, dt);  // no substeps: one step of exactly dt
    WriteBackPoses();
    // Writing the body poses moved the transforms below them, so triggers and other standalone
    // colliders carried by a body have to follow before entries are looked for. Otherwise they
    // would be tested where they were before the step.
    SyncStandalonePoses();
    _world->updateAabbs();  // queries and trigger tests see this step's poses
    DetectTriggerEntries();
    ++_stepCount;
}

void PhysicsWorld::PrepareBodies(float dt) {
    // Damping depends on the step length, so it is worked out again only when that changes. The
    // length is remembered for BodySettingsChanged, which may run between steps.
    const bool newStep = dt != _dampingStep;
    _dampingStep = dt;
    for (auto& record : _bodies) {
        const Rigidbody& c = *record->Component;
        btRigidBody& body = *record->Body;
        if (newStep) {
            body.setDamping(DampingFor(c._drag, dt), DampingFor(c._angularDrag, dt));
        }
        // The turning speed is capped where a step starts, not after the solver: a cap there
        // would undo what the joints just solved and pull a spinning figure apart.
        const btVector3 spin = body.getAngularVelocity();
        const float speed = spin.length();
        // Scales the whole vector, so the turning axis stays the same: a speed of 14 with a cap of
        // 7 is halved. Kinematic bodies are left out, as their movement is dictated by their
        // poses.
        if (!c._isKinematic && speed > c._maxAngularVelocity && speed > 0.0f) {
            body.setAngularVelocity(spin * (c._maxAngularVelocity / speed));
        }
    }
}

// The order matters. Attachments decide which bodies need new shapes, the shapes fix the centre of
// mass that body poses are expressed with, and joints are measured from those poses and centres. A
// rebuilt body may drop its constraints, and BuildJoints restores them in the same sync. Raycast
// calls this too, so it has to work outside a step.
void PhysicsWorld::SyncTransforms() {
    ResolveAttachments();
    RebuildShapes();
    SyncBodyPoses();
    SyncStandalonePoses();
    BuildJoints();
    RefreshFilters();
}

// ---- 5. Sync: attachments, shapes, poses, joints, filters -----------------------------------

BodyRecord* PhysicsWorld::FindBody(const Rigidbody* body) const {
    // Gives null for a null pointer, for a body that is not registered and for one that belongs to
    // another world, so callers can treat these cases alike.
    return body != nullptr && body->_world.Value == this ? body->_record.Value : nullptr;
}

BodyRecord* PhysicsWorld::ResolveOwner(const Collider& collider) const {
    // The nearest simulated body wins, starting with the collider's own object. A body without a
    // record in this world is passed over and the search goes on upwards.
    for (const GameObject* o = &collider.GetGameObject(); o != nullptr; o = o->Parent()) {
        for (const Rigidbody* body : o->GetComponents<Rigidbody>()) {
            if (BodyRecord* record = FindBody(body)) {
                return record;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::DetachCollider(ColliderRecord& record) {
    // Only solids sit in a compound. A trigger can have an owner too, but it has an object of its
    // own and is handled by the next block.
    if (record.InCompound && record.Owner != nullptr) {
        BodyRecord& owner = *record.Owner;
        std::erase(owner.Solids, &record);
        // The compound still points at the shape until the body is rebuilt.
        owner.Retired.push_back(std::move(record.Shape));
        owner.ShapeDirty = true;
    }
    if (record.Object) {
        _world->removeCollisionObject(record.Object.get());
        record.Object.reset();
    }
    record.Shape.reset();
    record.InCompound = false;
    record.ChildIndex = -1;
    record.Owner = nullptr;
    // Leaves the record as if freshly added, with no owner and both dirty marks set, so the next
    // sync places it from scratch.
    record.ShapeDirty = true;
    _attachmentsDirty = true;
}

void PhysicsWorld::ResolveAttachments() {
    if (!_attachmentsDirty) {
        return;
    }
    _attachmentsDirty = false;
    for (auto& record : _colliders) {
        BodyRecord* owner = ResolveOwner(*record->Component);
        // A solid with a body becomes part of that body's compound. A trigger keeps an object of
        // its own even then, but remembers the owner so that entries within one body can be left
        // out.
        const bool inCompound = owner != nullptr && !record->Component->IsTrigger();
        const bool placed = record->InCompound || record->Object != nullptr;
        if (placed && record->Owner == owner && record->InCompound == inCompound) {
            continue;
        }
        if (placed) {
            DetachCollider(*record);
        }
        record->Owner = owner;
        record->InCompound = inCompound;
        record->ShapeDirty = true;
        if (inCompound) {
            owner->Solids.push_back(record.get());
            // Sorted by registration order, so the children of the compound come out the same
            // whatever order the colliders were attached in.
            std::sort(owner->Solids.begin(), owner->Solids.end(),
                      [](const ColliderRecord* a, const ColliderRecord* b) {
                          return a->Serial < b->Serial;
                      });
            owner->ShapeDirty = true;
        }
    }
    // DetachCollider sets the mark again during the loop. Without this second clearing, the next
    // sync would go through the colliders once more for nothing.
    _attachmentsDirty = false;
}

void PhysicsWorld::RebuildShapes() {
    for (auto& body : _bodies) {
        if (body->ShapeDirty) {
            RebuildBody(*body);
        }
    }
    for (auto& collider : _colliders) {
        if (!collider->InCompound && (collider->ShapeDirty || !collider->Object)) {
            RebuildStandalone(*collider);
        }
    }
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    // Read before CenterOfMass is replaced. The pose is turned back into a centre-of-mass pose
    // with the new centre further down, so the object stays in place while the centre moves inside
    // it.
    const btTransform objectPose = record.ObjectPose();
    const btVector3 oldCenter = body.getCenterOfMassPosition();
    // Both are kept from before the change, as the velocity belongs to the old centre. With a spin
    // of (0, 0, 2) and a centre that moves by (1, 0, 0), the cross product below adds (0, 2, 0).
    const btVector3 velocity = body.getLinearVelocity();
    const btVector3 spin = body.getAngularVelocity();
    const Transform& bt = record.Component->GetTransform();
    const Quaternion toBody = Quaternion::Inverse(bt.Rotation());
    const Vector3 bodyPosition = bt.Position();

    // Placements come from the transforms, so they hold even if code moved the body's transform
    // since the last step.
    std::vector<detail::MassPart> parts;
    for (ColliderRecord* solid : record.Solids) {
        const Collider& c = *solid->Component;
        const Transform& ct = c.GetTransform();
        const ColliderShape shape = c.Shape();
        record.Retired.push_back(std::move(solid->Shape));  // the old compound still uses it
        solid->Shape = detail::BuildShape(shape, ct.LossyScale());
        // The place is in the body's rotated but unscaled frame; scale goes into the shape and its
        // volume instead. For an unturned body at (10, 0, 0), a collider centre at (10, 2, 0)
        // becomes (0, 2, 0).
        const Vector3 local = toBody * (ct.TransformPoint(shape.Center) - bodyPosition);
        const Quaternion localRotation = toBody * ct.Rotation();
        parts.push_back({solid->Shape.get(), ToBt(local, localRotation),
                         detail::ShapeVolume(shape, ct.LossyScale())});
    }
    // Worked out for a total mass of one, so a later change of mass needs just the scaling in
    // BodySettingsChanged and no new shapes.
    const detail::MassProperties mass = detail::ComputeMassProperties(parts, 1.0f);
    const bool centerMoved = mass.CenterOfMass != record.CenterOfMass;
    record.CenterOfMass = mass.CenterOfMass;
    record.LocalInertia = mass.Inertia;

    // Kept alive to the end of the method, because the body still points at the old compound until
    // it is given its new shape.
    std::unique_ptr<btCompoundShape> old = std::move(record.Compound);
    if (!parts.empty()) {
        record.Compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            btTransform placement = parts[i].Placement;
            // Bullet takes a body's origin as its centre of mass, so the parts are shifted to it.
            // With the centre at (1, 0, 0), a part at (2, 0, 0) goes to (1, 0, 0) in the compound.
            placement.setOrigin(placement.getOrigin() - record.CenterOfMass);
            record.Compound->addChildShape(placement, record.Solids[i]->Shape.get());
            // The child number equals the place in Solids. Contacts and ray hits report only this
            // number, and ChildOf uses it to find the collider.
            record.Solids[i]->ChildIndex = static_cast<int>(i);
        }
        body.setCollisionShape(record.Compound.get());
    } else {
        body.setCollisionShape(record.Empty.get());
    }
    const btTransform com = record.ComPose(objectPose);
    body.setWorldTransform(com);
    // Moved along with the world transform, so Bullet does not take the new centre for a movement
    // of the body during the last step.
    body.setInterpolationWorldTransform(com);
    // The material keeps its motion; only the point that velocity is measured at moved.
    body.setLinearVelocity(velocity + spin.cross(com.getOrigin() - oldCenter));
    body.setAngularVelocity(spin);
    BodySettingsChanged(record);
    if (body.getBroadphaseHandle() != nullptr) {
        // The cached pairs hold contact data made for the old shape, so it is thrown away and made
        // again for the new one.
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                    _dispatcher.get());
    }
    _world->updateSingleAabb(&body);
    // The replaced shapes can be freed now that neither the body nor its cached pairs use them.
    record.Retired.clear();
    record.ShapeDirty = false;
    if (centerMoved) {
        DropConstraints(record);  // their frames were measured from the old centre
    }
}

void PhysicsWorld::RebuildStandalone(ColliderRecord& record) {
    // The world has a plain pointer to the object, so it is taken out before it is freed.
    if (record.Object) {
        _world->removeCollisionObject(record.Object.get());
        record.Object.reset();
    }
    const Collider& c = *record.Component;
    const Transform& t = c.GetTransform();
    const ColliderShape shape = c.Shape();
    record.Shape = detail::BuildShape(shape, t.LossyScale());
    record.Object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.Object;
    object.setCollisionShape(record.Shape.get());
    // The pointer stays valid while the list of colliders grows, because the records are held by
    // unique_ptr and do not move with it.
    object.setUserPointer(&record);
    object.setUserIndex(static_cast<int>(ERecordKind::Collider));
    object.setFriction(kFriction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // This is the shape's centre in the world, not the transform's position. SyncStandalonePoses
    // compares the same quantity, so a changed centre counts as a move too.
    record.SeenPosition = t.TransformPoint(shape.Center);
    record.SeenRotation = t.Rotation();
    object.setWorldTransform(ToBt(record.SeenPosition, record.SeenRotation));
    // Triggers take part in no contact pair: their entries are found by contact tests.
    const int group = LayerBit(c);
    // A trigger keeps its layer as group although its mask is empty, because ray casts and other
    // triggers pick objects by their group.
    const int mask = c.IsTrigger() ? 0 : LayerCollisionMask(c.GetGameObject().Layer());
    _world->addCollisionObject(&object, group, mask);
    record.ShapeDirty = false;
}

void PhysicsWorld::SyncBodyPoses() {
    for (auto& record : _bodies) {
        btRigidBody& body = *record->Body;
        Transform& t = record->Component->GetTransform();
        const bool kinematic = record->Component->_isKinematic;
        const bool moving = record->MovePosition || record->MoveRotation;
        // A pending move replaces the transform's value, separately for position and rotation, so
        // moving only one of them keeps the other.
        const Vector3 position = record->MovePosition.value_or(t.Position());
        const Quaternion rotation = record->MoveRotation.value_or(t.Rotation());
        if (kinematic) {
            // Only the world transform moves: Bullet derives the kinematic velocity from the
            // pose it had at the last step, which is what pushes other bodies.
            if (position != record->SeenPosition || rotation != record->SeenRotation) {
                body.setWorldTransform(record->ComPose(ToBt(position, rotation)));
                record->SeenPosition = position;
                record->SeenRotation = rotation;
                _world->updateSingleAabb(&body);
            }
            // The pending move of a kinematic body is not cleared here. WriteBackPoses gives it to
            // the transform after the step, and until then repeated syncs find the same target and
            // change nothing.
            continue;
        }
        // An exact comparison is enough: the seen values were read back from the transform itself,
        // so a transform nobody touched gives the same numbers again.
        if (!moving && position == record->SeenPosition && rotation == record->SeenRotation) {
            continue;
        }
        // Code moved a dynamic body: it jumps there and keeps its velocity.
        const btTransform com = record->ComPose(ToBt(position, rotation));
        body.setWorldTransform(com);
        body.setInterpolationWorldTransform(com);
        body.activate(true);
        _world->updateSingleAabb(&body);
        if (moving) {
            // Written at once, so the transform agrees with the body before the step, and the
            // request is cleared so that it does not apply twice.
            t.SetPositionAndRotation(position, rotation);
            record->MovePosition.reset();
            record->MoveRotation.reset();
        }
        record->SeenPosition = t.Position();
        record->SeenRotation = t.Rotation();
    }
}

// Runs both before and after the Bullet step: first to take in moves made by code, then to follow
// the bodies that carry these colliders.
void PhysicsWorld::SyncStandalonePoses() {
    for (auto& record : _colliders) {
        if (!record->Object) {
            continue;
        }
        const Collider& c = *record->Component;
        const Transform& t = c.GetTransform();
        const Vector3 position = t.TransformPoint(c.Center());
        const Quaternion rotation = t.Rotation();
        if (position != record->SeenPosition || rotation != record->SeenRotation) {
            record->Object->setWorldTransform(ToBt(position, rotation));
            record->SeenPosition = position;
            record->SeenRotation = rotation;
            _world->updateSingleAabb(record->Object.get());
        }
    }
}

void PhysicsWorld::BuildJoints() {
    for (auto& record : _joints) {
        if (record->Constraint) {
            continue;
        }
        Joint& joint = *record->Component;
        BodyRecord* own = FindBody(joint.GetGameObject().GetComponent<Rigidbody>());
        if (own == nullptr) {
            Log::Once(ELogLevel::Warning, "PhysicsWorld.jointBody." + joint.GetGameObject().Path(),
                      "[PhysicsWorld] " + Where(joint) +
                          " waits for a simulated Rigidbody on its own object; add one.");
            continue;
        }
        Rigidbody* connectedBody = joint._connectedBody.Get();
        BodyRecord* connected = FindBody(connectedBody);
        if (connectedBody != nullptr && connected == nullptr) {
            continue;  // the connected body is not simulated (yet)
        }
        // With no connected body this is null and differs from own, so joints to the world pass.
        if (connected == own) {
            throw std::logic_error(Where(joint) +
                                   " is connected to its own body; connect it to another body "
                                   "or to nothing (the world).");
        }
        // Body frames carry no scale, so the anchor is scaled by hand: (0, 1, 0) under a scale of
        // (1, 2, 1) lies at (0, 2, 0).
        const Vector3 scale = joint.GetTransform().LossyScale();
        const btTransform inObject(JointBasis(joint._axis, joint.SecondaryAxis()),
                                   ToBt(Vector3::Scale(joint._anchor, scale)));
        // Taken once and kept in the joint. A constraint rebuilt later, after a new limit or a
        // shifted centre of mass, then uses the same pivot and rest pose. Measuring again would
        // freeze in whatever bend the joint has at that moment.
        if (!joint._hasConnectedFrame.Value) {
            const btTransform world = own->ObjectPose() * inObject;
            const btTransform capture =
                connected != nullptr ? connected->ObjectPose().inverse() * world : world;
            joint._connectedFramePosition.Value = ToEngine(capture.getOrigin());
            joint._connectedFrameRotation.Value = ToEngine(capture.getRotation());
            joint._hasConnectedFrame.Value = true;
        }
        const btTransform capture =
            ToBt(joint._connectedFramePosition.Value, joint._connectedFrameRotation.Value);
        // Goes from object coordinates to centre-of-mass coordinates by subtracting the centre:
        // with the centre at (0, 1, 0), a pivot at (0, 3, 0) becomes (0, 2, 0). Without a body the
        // frame is already in world space and stays as it is.
        const auto fromCenter = [](const BodyRecord* b, const btTransform& frame) {
            return b == nullptr ? frame
                                : btTransform(btMatrix3x3::getIdentity(), -b->CenterOfMass) * frame;
        };
        btRigidBody& connectedBullet =
            connected != nullptr ? *connected->Body : btTypedConstraint::getFixedBody();
        record->Constraint = joint.CreateConstraint(
            *own->Body, connectedBullet, fromCenter(own, inObject), fromCenter(connected, capture));
        // Bullet's flag means the opposite of the joint's: true switches off collisions between
        // the linked bodies.
        _world->addConstraint(record->Constraint.get(), !joint._enableCollision);
        // Remembered so that DropConstraints can find the joints of a body, and so that both ends
        // can be woken when the constraint goes.
        record->Own = own;
        record->Connected = connected;
        Wake(own);
        Wake(connected);
    }
}

void PhysicsWorld::DropConstraint(JointRecord& record) {
    if (!record.Constraint) {
        return;
    }
    // Removed from the world before it is freed, as the world only points at it. The record stays
    // registered, and its empty Constraint is what makes BuildJoints try again.
    _world->removeConstraint(record.Constraint.get());
    record.Constraint.reset();
    Wake(record.Own);
    Wake(record.Connected);
    record.Own = nullptr;
    record.Connected = nullptr;
}

void PhysicsWorld::DropConstraints(const BodyRecord& body) {
    for (auto& joint : _joints) {
        if (joint->Own == &body || joint->Connected == &body) {
            DropConstraint(*joint);
        }
    }
}

void PhysicsWorld::RefreshFilters() {
    const auto apply = [this](btCollisionObject& object, int group, int mask) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        // A filter that already fits is left alone, so unchanged objects keep their cached
        // contacts from step to step.
        if (proxy == nullptr ||
            (proxy->m_collisionFilterGroup == group && proxy->m_collisionFilterMask == mask)) {
            return;
        }
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
        _world->updateSingleAabb(&object);
    };
    for (auto& body : _bodies) {
        int group = 0;
        int mask = 0;
        // A body has a single filter, the union over its solids: layers 2 and 4 give the group 4 |
        // 16 = 20. A body without solids gets 0 for both and touches nothing.
        for (const ColliderRecord* solid : body->Solids) {
            group |= LayerBit(*solid->Component);
            mask |= LayerCollisionMask(solid->Component->GetGameObject().Layer());
        }
        apply(*body->Body, group, mask);
    }
    for (auto& collider : _colliders) {
        if (collider->Object) {
            const Collider& c = *collider->Component;
            apply(*collider->Object, LayerBit(c),
                  c.IsTrigger() ? 0 : LayerCollisionMask(c.GetGameObject().Layer()));
        }
    }
}

void PhysicsWorld::Wake(BodyRecord* body) {
    // Kinematic bodies are kept from sleeping altogether, so there is nothing to wake.
    if (body != nullptr && !body->Component->_isKinematic) {
        body->Body->activate(true);
    }
}

// ---- 6. Springs, write-back, trigger entries ------------------------------------------------

namespace {

// What a spring needs of one end: where its anchor is, how fast it moves, and how much the
// anchor gives along the spring's line per unit of impulse (zero for a fixed or kinematic end).
struct SpringEnd {
    BodyRecord* Body = nullptr;
    btVector3 Point{0.0f, 0.0f, 0.0f};
    btVector3 Arm{0.0f, 0.0f, 0.0f};  // from the centre of mass to the anchor

    bool Dynamic() const { return Body != nullptr && !Body->Component->IsKinematic(); }
    // The anchor's velocity at the end of the step if only gravity acted.
    btVector3 PredictedVelocity(float dt) const {
        if (Body == nullptr) {
            return btVector3(0.0f, 0.0f, 0.0f);
        }
        const btRigidBody& b = *Body->Body;
        btVector3 v = b.getVelocityInLocalPoint(Arm);
        if (Dynamic()) {
            v += b.getGravity() * dt * b.getLinearFactor();  // an acceleration
        }
        return v;
    }
    // The first term is how far the body shifts along the axis, the second how far it turns under
    // the same impulse. A mass of 2 pulled through its centre gives 0.5. With arm (1, 0, 0), axis
    // (0, 1, 0) and an inverse inertia of 3 about Z, the turn adds 3, for a total of 3.5.
    float Compliance(const btVector3& axis) const {
        if (!Dynamic()) {
            return 0.0f;
        }
        const btRigidBody& b = *Body->Body;
        const btVector3 turn = Arm.cross(axis) * b.getAngularFactor();
        return b.getInvMass() * (axis * b.getLinearFactor()).length2() +
               turn.dot(b.getInvInertiaTensorWorld() * turn);
    }
    void Push(const btVector3& force) const {
        if (Dynamic()) {
            Body->Body->applyForce(force, Arm);
        }
    }
};

// Adds one spring's pull over the coming step to both ends.
void Pull(const SpringEnd& own, const SpringEnd& far, const SpringJoint& spring, float dt) {
    const btVector3 delta = far.Point - own.Point;
    const float distance = delta.length();
    // Guards against a minimum above the maximum. With 3 and 2 the slack range shrinks to exactly
    // 3, instead of the two limits pulling against each other.
    const float high = std::max(spring.MinDistance(), spring.MaxDistance());
    // Ends that nearly coincide give no usable direction to pull in, so they are left alone too.
    if (distance < 1.0e-6f || (distance >= spring.MinDistance() && distance <= high)) {
        return;  // slack
    }
    const btVector3 axis = delta / distance;
    // Positive when the spring is too long and negative when too short, in which case the force
    // pushes the ends apart. With limits 1 and 2, a distance of 3 gives 1 and a distance of 0.5
    // gives −0.5.
    const float stretch = distance - (distance > high ? high : spring.MinDistance());
    // The pull is evaluated at the end of the step (implicit Euler on this spring alone):
    // with closing speed u = axis·(v_own − v_far) and compliance D along the line,
    //   λ = dt·(k·C − (dt·k + c)·u) / (1 + dt·(dt·k + c)·D)
    // is the impulse for which λ = dt·(k·C₁ + c·Ċ₁) holds after the step. A force added at
    // its start value instead blows up once dt²·k exceeds the light limb's mass; at rest
    // both give k·stretch = load.
    const float closing = axis.dot(own.PredictedVelocity(dt) - far.PredictedVelocity(dt));
    const float compliance = own.Compliance(axis) + far.Compliance(axis);
    // Neither end can move along the line, so a force would have no effect.
    if (compliance <= 0.0f) {
        return;
    }
    // For spring 100, damper 0, stretch 0.5, dt 0.02, compliance 1 and ends at rest, this is 2.
    // The impulse is 0.02 · 50 / 1.04 ≈ 0.96, a force of about 48 where the plain spring law gives
    // 50.
    const float stiffness = dt * spring.Spring() + spring.Damper();
    const float impulse = dt * (spring.Spring() * stretch - stiffness * closing) /
                          (1.0f + dt * stiffness * compliance);
    const btVector3 force = axis * (impulse / dt);
    own.Push(force);
    far.Push(-force);
}

}  // namespace

// The forces are only gathered here and change no velocity before Bullet's step. Springs that
// share a body thus see the same starting state, whatever their order.
void PhysicsWorld::ApplySprings(float dt) {
    for (auto& record : _springs) {
        SpringJoint& spring = *record->Component;
        const Transform& st = spring.GetTransform();
        Rigidbody* connectedBody = spring._connectedBody.Get();
        // Kept as a weak handle in the record, so that removing the spring can wake this body
        // without asking the object for it.
        record->Own = spring.GetGameObject().GetComponent<Rigidbody>();
        SpringEnd own{FindBody(record->Own.Get())};
        SpringEnd far{FindBody(connectedBody)};
        // A connected body that is set but not simulated pauses the spring, rather than letting
        // its anchor be read as a point in the world. Two ends without a body compare equal and
        // are skipped as well.
        record->Active = !(connectedBody != nullptr && far.Body == nullptr) && own.Body != far.Body;
        if (!record->Active) {
            continue;  // nothing simulated to pull, or both ends on one body
        }
        // An end on a body is placed from the body's pose in Bullet, which is also what Arm is
        // measured in. An end without a body uses the world point as given.
        const auto place = [](SpringEnd& end, const btVector3& local, const btVector3& world) {
            if (end.Body == nullptr) {
                end.Point = world;
                return;
            }
            end.Point = end.Body->ObjectPose() * local;
            end.Arm = end.Point - end.Body->Body->getCenterOfMassPosition();
        };
        place(own, ToBt(Vector3::Scale(spring._anchor, st.LossyScale())),
              ToBt(st.TransformPoint(spring._anchor)));
        place(far,
              connectedBody != nullptr
                  ? ToBt(Vector3::Scale(spring._connectedAnchor,
                                        connectedBody->GetTransform().LossyScale()))
                  : btVector3(0.0f, 0.0f, 0.0f),
              ToBt(spring._connectedAnchor));
        // Bullet lets a body hanging from a fixed or kinematic end fall asleep; it must wake
        // when that end moves.
        if (own.Point.distance(record->LastOwnPoint) > kAnchorWakeDistance ||
            far.Point.distance(record->LastConnectedPoint) > kAnchorWakeDistance) {
            Wake(own.Body);
            Wake(far.Body);
        }
        record->LastOwnPoint = own.Point;
        record->LastConnectedPoint = far.Point;

        Pull(own, far, spring, dt);
    }
}

void PhysicsWorld::WriteBackPoses() {
    _writeOrder.clear();
    for (auto& record : _bodies) {
        const bool kinematic = record->Component->_isKinematic;
        // A kinematic body follows its transform, so it is written only when a move was requested.
        if (!kinematic || record->MovePosition || record->MoveRotation) {
            record->Depth = HierarchyDepth(record->Component->GetGameObject());
            _writeOrder.push_back(record.get());
        }
    }
    // Parents first: writing a parent moves its children's transforms, which their own writes
    // then correct.
    std::sort(_writeOrder.begin(), _writeOrder.end(), [](const BodyRecord* a, const BodyRecord* b) {
        // Registration order breaks ties, which keeps the order of writes the same from run to
        // run.
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->Serial < b->Serial;
    });
    for (BodyRecord* record : _writeOrder) {
        Transform& t = record->Component->GetTransform();
        if (record->Component->_isKinematic) {
            t.SetPositionAndRotation(record->MovePosition.value_or(t.Position()),
                                     record->MoveRotation.value_or(t.Rotation()));
            record->MovePosition.reset();
            record->MoveRotation.reset();
        } else {
            const btTransform pose = record->ObjectPose();
            t.SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        }
        // What the transform reads back, rounding and all, is what the next sync compares with.
        record->SeenPosition = t.Position();
        record->SeenRotation = t.Rotation();
    }
}

namespace {

// Gathers the colliders touching one trigger: the other side's collider per contact, with the
// body's compound child resolved to its collider.
class TriggerContacts final : public btCollisionWorld::ContactResultCallback {
public:
    TriggerContacts(const ColliderRecord& trigger, int triggerMask)
        : _trigger(trigger), _triggerMask(triggerMask) {}

    std::vector<ColliderRecord*> Found;

    // Filters with the mask of the trigger's layer passed in, since the trigger's own proxy has an
    // empty mask. For a body the group is a union, so single colliders are checked again in
    // DetectTriggerEntries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != _trigger.Object.get() &&
               (proxy->m_collisionFilterGroup & _triggerMask) != 0;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int indexA, const btCollisionObjectWrapper* b, int,
                             int indexB) override {
        // Bullet also reports points that are near but still apart. A positive distance is a gap
        // and does not count as touching.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The trigger may come as either of the two objects, so the other side and its child index
        // have to be picked together.
        const bool triggerIsA = a->getCollisionObject() == _trigger.Object.get();
        const btCollisionObject* other =
            triggerIsA ? b->getCollisionObject() : a->getCollisionObject();
        const int child = triggerIsA ? indexB : indexA;
        ColliderRecord* collider = RecordOf<ColliderRecord>(other, ERecordKind::Collider);
        if (const auto* body = RecordOf<BodyRecord>(other, ERecordKind::Body)) {
            collider = ChildOf(*body, child);
        }
        if (collider != nullptr && collider != &_trigger) {
            Found.push_back(collider);
        }
        return 0.0f;
    }

    // The stored ChildIndex is compared as well, so a number that does not match the collider in
    // that place is not trusted. A body with a single solid needs no number, because there is only
    // one answer. In other cases the result is null and the hit is dropped.
    static ColliderRecord* ChildOf(const BodyRecord& body, int child) {
        if (child >= 0 && child < static_cast<int>(body.Solids.size()) &&
            body.Solids[static_cast<std::size_t>(child)]->ChildIndex == child) {
            return body.Solids[static_cast<std::size_t>(child)];
        }
        return body.Solids.size() == 1 ? body.Solids.front() : nullptr;
    }

private:
    const ColliderRecord& _trigger;
    int _triggerMask;
};

// The nearest hit on a collider of the mask; a compound child is judged by its own layer.
class MaskedRay final : public btCollisionWorld::RayResultCallback {
public:
    MaskedRay(int layerMask, bool hitTriggers) : _layerMask(layerMask), _hitTriggers(hitTriggers) {}

    ColliderRecord* Hit = nullptr;
    btVector3 Normal{0.0f, 0.0f, 0.0f};

    // A coarse test first: a body passes if one of its solids is on the mask. Which solid was hit
    // is only known in addSingleResult, where its own layer decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const auto* c = RecordOf<ColliderRecord>(object, ERecordKind::Collider)) {
            if (!_hitTriggers && c->Component->IsTrigger()) {
                return false;
            }
        }
        return (proxy->m_collisionFilterGroup & _layerMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        ColliderRecord* collider =
            RecordOf<ColliderRecord>(result.m_collisionObject, ERecordKind::Collider);
        if (const auto* body = RecordOf<BodyRecord>(result.m_collisionObject, ERecordKind::Body)) {
            // For a hit on a compound, Bullet puts the child number into the triangle index.
            const int child =
                result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            collider = TriggerContacts::ChildOf(*body, child);
        }
        if (collider == nullptr || result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        const int layer = collider->Component->GetGameObject().Layer();
        const bool onMask = layer >= 0 && layer < Layers::Count && (_layerMask & (1 << layer)) != 0;
        if (!onMask || (!_hitTriggers && collider->Component->IsTrigger())) {
            // Returning the old fraction leaves the ray at its present length, so an ignored
            // collider does not hide one behind it.
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        // The normal may come in the hit object's local axes, and is then turned into world axes.
        Normal = normalInWorld
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hit = collider;
        return result.m_hitFraction;
    }

private:
    int _layerMask;
    bool _hitTriggers;
};

}  // namespace

void PhysicsWorld::DetectTriggerEntries() {
    std::vector<std::uint64_t> inside;
    for (auto& record : _colliders) {
        ColliderRecord& trigger = *record;
        if (!trigger.Object || !trigger.Component->IsTrigger()) {
            continue;
        }
        const int triggerLayer = trigger.Component->GetGameObject().Layer();
        const int triggerMask = LayerCollisionMask(triggerLayer);
        TriggerContacts contacts(trigger, triggerMask);
        _world->contactTest(trigger.Object.get(), contacts);
        std::vector<ColliderRecord*>& found = contacts.Found;
        // An entry counts only if one side is a body, never within one body, and
        // only for layers that collide.
        std::erase_if(found, [&](const ColliderRecord* other) {
            const bool anyBody = trigger.Owner != nullptr || other->Owner != nullptr;
            const bool sameBody = trigger.Owner != nullptr && trigger.Owner == other->Owner;
            return !anyBody || sameBody || (triggerMask & LayerBit(*other->Component)) == 0;
        });
        std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
            return a->Serial < b->Serial;
        });
        // One collider can touch at several contact points. Sorting by Serial has put its repeats
        // side by side, which is what unique needs.
        found.erase(std::unique(found.begin(), found.end()), found.end());
        inside.clear();
        for (ColliderRecord* other : found) {
            inside.push_back(other->Serial);
            // Inside is sorted by Serial because it was filled from the sorted list, so a binary
            // search works. If it was {3, 7} and the trigger now touches {3, 9}, only 9 causes an
            // event; should 7 come back later, it counts as a new entry.
            if (!std::binary_search(trigger.Inside.begin(), trigger.Inside.end(), other->Serial)) {
                // Queued rather than raised here, so no handler changes the collider list during
                // this loop. Weak references allow for either collider being destroyed before
                // delivery.
                _pendingEvents.push_back(
                    {Ref<Collider>(trigger.Component), Ref<Collider>(other->Component)});
            }
        }
        trigger.Inside = inside;
    }
}

// ---- 7. Events and ray casts ----------------------------------------------------------------

void PhysicsWorld::DeliverEvents() {
    std::vector<TriggerEvent> events;
    // Swapped out first, so entries queued while a handler runs go to the fresh list and do not
    // disturb this loop.
    events.swap(_pendingEvents);
    for (std::size_t i = 0; i < events.size(); ++i) {
        Collider* trigger = events[i].Trigger.Get();
        Collider* other = events[i].Other.Get();
        // The world may have changed since the entry was found. The trigger must still exist and
        // be active, while the other collider only has to exist.
        if (trigger == nullptr || other == nullptr || !trigger->IsActiveAndEnabled()) {
            continue;
        }
        // The entry whose handler threw is not repeated. If the third of five fails, the fourth
        // and fifth are put back and the exception goes on to the caller.
        try {
            trigger->RaiseTriggerEnter(*other);
        } catch (...) {
            // Nothing is lost: the entries not yet delivered go back ahead of any new ones.
            _pendingEvents.insert(
                _pendingEvents.begin(),
                std::make_move_iterator(events.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                std::make_move_iterator(events.end()));
            throw;
        }
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool hitTriggers) {
    // Cleared up front, so a false result does not leave data from an earlier cast.
    hit = RaycastHit{};
    const Vector3 unit = direction.Normalized();
    const bool finiteOrigin =
        std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
    // The negated comparison refuses a NaN distance. An infinite one passes and is cut to
    // kMaxRayLength below, since Bullet needs a finite end point.
    if (!(maxDistance > 0.0f) || unit == Vector3::Zero() || !finiteOrigin) {
        return false;
    }
    // Transforms moved since the last step are taken in first, so the ray meets objects where they
    // are now.
    SyncTransforms();
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    MaskedRay ray(layerMask, hitTriggers);
    _world->rayTest(from, to, ray);
    if (ray.Hit == nullptr) {
        return false;
    }
    const float fraction = ray.m_closestHitFraction;
    hit.Point = ToEngine(from.lerp(to, fraction));
    hit.Normal = ToEngine(ray.Normal).Normalized();
    // The fraction runs along the cut length, not the requested one: 0.2 of a ray of length 50 is
    // a distance of 10.
    hit.Distance = fraction * length;
    hit.Collider = ray.Hit->Component;
    hit.Rigidbody = ray.Hit->Owner != nullptr ? ray.Hit->Owner->Component : nullptr;
    return true;
}

}  // namespace engine
