#pragma once
// Registers the physics component types with a component registry, so that scene files can name
// them. A template, so that this module needs no link to the registry's code:
//   RegisterPhysicsComponents(registry);

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace engine {

/// Registers Rigidbody, the colliders and the joints. Colliders and ragdoll joints derive from
/// a shared base, so they are added by their type description rather than by Register<T>.
template <typename Registry>
void RegisterPhysicsComponents(Registry& registry) {
    registry.template Register<Rigidbody>();
    registry.template Register<SpringJoint>();
    registry.Add(BoxCollider::StaticType());
    registry.Add(SphereCollider::StaticType());
    registry.Add(CapsuleCollider::StaticType());
    registry.Add(CharacterJoint::StaticType());
    registry.Add(HingeJoint::StaticType());
    registry.Add(FixedJoint::StaticType());
}

}  // namespace engine
