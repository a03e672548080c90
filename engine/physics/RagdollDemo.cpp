/*
 * Builds a jointed figure hanging from three ropes over a box and a ground slab. Two fixed tables
 * drive it: one lists bones with shape, mass and joint, the other says where each rope attaches.
 * The builder walks the bone table once, creating for each bone an object, a body, a collider and
 * a joint to its parent's body, then adds ropes by bone index, then the static boxes. Table order
 * matters: a parent must come before its children, and the rope table refers to bones by position.
 */
#include "engine/physics/RagdollDemo.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

namespace {

constexpr float kBoneDrag = 0.05f;
constexpr float kBoneAngularDrag = 0.5f;  // calms the swinging of loose limbs
// Full edge lengths, not half extents: the builder halves y to find the centres of the box and the
// ground.
constexpr Vector3 kBoxSize{1.2f, 2.5f, 1.2f};
constexpr Vector3 kGroundSize{20.0f, 1.0f, 6.0f};

// The shape helpers fill only the fields their Kind uses and leave the rest at their defaults;
// AddCollider reads the same fields back for that Kind.
ColliderShape Box(Vector3 center, Vector3 size) {
    ColliderShape s;
    s.Kind = EColliderShape::Box;
    s.Center = center;
    s.Size = size;
    return s;
}

ColliderShape Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.Kind = EColliderShape::Sphere;
    s.Center = center;
    s.Radius = radius;
    return s;
}

ColliderShape Capsule(Vector3 center, float radius, float height, ECapsuleDirection direction) {
    ColliderShape s;
    s.Kind = EColliderShape::Capsule;
    s.Center = center;
    s.Radius = radius;
    s.Height = height;
    s.Direction = direction;
    return s;
}

// The pivot is measured from the figure's origin, not from the parent bone, while the shape's
// centre is measured from the pivot. UpperArmL has its pivot at x = -0.2 and its child LowerArmL
// at -0.5, so the upper arm is 0.3 long and its capsule centre, -0.15, lies midway.
BoneDef Bone(std::string_view name, int parent, Vector3 pivot, ColliderShape shape, float mass) {
    BoneDef b;
    b.Name = name;
    b.Parent = parent;
    b.Pivot = pivot;
    b.Shape = shape;
    b.Mass = mass;
    return b;
}

// Takes the bone by value and returns it with the joint filled in, so calls can wrap Bone in the
// table. One twist value gives a symmetric range: 15 becomes Low = -15 and High = 15.
BoneDef Character(BoneDef b, Vector3 axis, Vector3 swingAxis, float twist, float swing1,
                  float swing2) {
    b.Joint = EBoneJoint::Character;
    b.Axis = axis;
    b.SwingAxis = swingAxis;
    b.Low = -twist;
    b.High = twist;
    b.Swing1 = swing1;
    b.Swing2 = swing2;
    return b;
}

// Unlike Character, takes both ends of the range, since elbows and knees bend one way only. The
// two elbows share the up axis but mirror their ranges, -130 to 0 on the left and 0 to 130 on the
// right, because the arms point in opposite directions.
BoneDef Hinge(BoneDef b, Vector3 axis, float low, float high) {
    b.Joint = EBoneJoint::Hinge;
    b.Axis = axis;
    b.Low = low;
    b.High = high;
    return b;
}

// A bone's place in this list is its index, used by the Parent values here and by the Bone values
// in RagdollRopes. Inserting or reordering rows means updating both. The pelvis comes first, with
// parent -1 and no joint.
std::vector<BoneDef> MakeBones() {
    using D = ECapsuleDirection;
    const Vector3 up = Vector3::Up();
    const Vector3 down = Vector3::Down();
    const Vector3 right = Vector3::Right();
    const Vector3 left = Vector3::Left();
    const Vector3 forward = Vector3::Forward();
    // The figure faces the camera (−Z): elbows bend the forearms towards −Z, knees the shins
    // towards +Z; the hinge ranges say so in the engine's rotation sense.
    return {
        Bone("Pelvis", -1, {0.0f, 0.0f, 0.0f}, Box({0.0f, 0.0f, 0.0f}, {0.34f, 0.22f, 0.2f}), 3.0f),
        Character(Bone("Spine", 0, {0.0f, 0.11f, 0.0f},
                       Box({0.0f, 0.22f, 0.0f}, {0.36f, 0.44f, 0.2f}), 3.5f),
                  up, right, 15.0f, 25.0f, 15.0f),
        Character(Bone("Head", 1, {0.0f, 0.57f, 0.0f}, Sphere({0.0f, 0.13f, 0.0f}, 0.12f), 1.2f),
                  up, right, 40.0f, 30.0f, 20.0f),
        Character(Bone("UpperArmL", 1, {-0.2f, 0.5f, 0.0f},
                       Capsule({-0.15f, 0.0f, 0.0f}, 0.055f, 0.34f, D::X), 1.0f),
                  left, forward, 30.0f, 70.0f, 60.0f),
        Hinge(Bone("LowerArmL", 3, {-0.5f, 0.5f, 0.0f},
                   Capsule({-0.14f, 0.0f, 0.0f}, 0.045f, 0.32f, D::X), 0.8f),
              up, -130.0f, 0.0f),
        Character(Bone("UpperArmR", 1, {0.2f, 0.5f, 0.0f},
                       Capsule({0.15f, 0.0f, 0.0f}, 0.055f, 0.34f, D::X), 1.0f),
                  right, forward, 30.0f, 70.0f, 60.0f),
        Hinge(Bone("LowerArmR", 5, {0.5f, 0.5f, 0.0f},
                   Capsule({0.14f, 0.0f, 0.0f}, 0.045f, 0.32f, D::X), 0.8f),
              up, 0.0f, 130.0f),
        Character(Bone("UpperLegL", 0, {-0.1f, -0.08f, 0.0f},
                       Capsule({0.0f, -0.22f, 0.0f}, 0.07f, 0.46f, D::Y), 1.8f),
                  down, right, 20.0f, 70.0f, 30.0f),
        Hinge(Bone("LowerLegL", 7, {-0.1f, -0.53f, 0.0f},
                   Capsule({0.0f, -0.22f, 0.0f}, 0.055f, 0.46f, D::Y), 1.2f),
              right, -130.0f, 0.0f),
        Character(Bone("UpperLegR", 0, {0.1f, -0.08f, 0.0f},
                       Capsule({0.0f, -0.22f, 0.0f}, 0.07f, 0.46f, D::Y), 1.8f),
                  down, right, 20.0f, 70.0f, 30.0f),
        Hinge(Bone("LowerLegR", 9, {0.1f, -0.53f, 0.0f},
                   Capsule({0.0f, -0.22f, 0.0f}, 0.055f, 0.46f, D::Y), 1.2f),
              right, -130.0f, 0.0f),
    };
}

void AddCollider(GameObject& object, const ColliderShape& shape) {
    Collider* collider = nullptr;
    switch (shape.Kind) {
        case EColliderShape::Box:
            collider = &object.AddComponent<BoxCollider>();
            static_cast<BoxCollider*>(collider)->SetSize(shape.Size);
            break;
        case EColliderShape::Sphere:
            collider = &object.AddComponent<SphereCollider>();
            static_cast<SphereCollider*>(collider)->SetRadius(shape.Radius);
            break;
        case EColliderShape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetRadius(shape.Radius);
            capsule.SetHeight(shape.Height);
            capsule.SetDirection(shape.Direction);
            collider = &capsule;
            break;
        }
    }
    // The centre is set through the base class, as all three shapes have one.
    collider->SetCenter(shape.Center);
}

// Attaches the joint to the child bone's object and connects it to the parent's body. A bone whose
// Joint is neither kind gets no joint.
void AddJoint(GameObject& object, const BoneDef& bone, Rigidbody& parentBody) {
    if (bone.Joint == EBoneJoint::Character) {
        auto& joint = object.AddComponent<CharacterJoint>();
        joint.SetAxis(bone.Axis);
        joint.SetSwingAxis(bone.SwingAxis);
        joint.SetTwistLimits(bone.Low, bone.High);
        joint.SetSwingLimits(bone.Swing1, bone.Swing2);
        joint.SetConnectedBody(&parentBody);
    } else if (bone.Joint == EBoneJoint::Hinge) {
        auto& joint = object.AddComponent<HingeJoint>();
        joint.SetAxis(bone.Axis);
        joint.SetUseLimits(true);
        joint.SetLimits({bone.Low, bone.High});
        joint.SetConnectedBody(&parentBody);
    }
}

// The position is set in world space after parenting. With no Rigidbody added, the collider is a
// static one that bodies rest against.
GameObject& MakeStaticBox(SceneRuntime& runtime, GameObject& root, const char* name,
                          Vector3 position, Vector3 size) {
    GameObject& o = runtime.CreateGameObject(name, &root.GetTransform());
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid for later
// callers.
const std::vector<BoneDef>& RagdollBones() {
    static const std::vector<BoneDef> bones = MakeBones();
    return bones;
}

// The first number is an index into RagdollBones: 4 and 6 are the lower arms, 1 the spine. The
// next is the attachment point in that bone's local space, the last the offset from there to the
// rope's upper end.
const std::vector<RopeDef>& RagdollRopes() {
    static const std::vector<RopeDef> ropes = {
        {4, {-0.28f, 0.0f, 0.0f}, {-0.5f, 1.6f, 0.0f}},  // left hand
        {6, {0.28f, 0.0f, 0.0f}, {0.5f, 1.6f, 0.0f}},    // right hand
        {1, {0.0f, 0.4f, 0.0f}, {0.0f, 1.9f, 0.0f}},     // chest
    };
    return ropes;
}

RagdollDemo BuildRagdollDemo(SceneRuntime& runtime, Scene& scene, Vector3 figureOrigin) {
    RagdollDemo demo;
    demo.Root = &GameObject::Create(scene, "RagdollDemo");
    // Objects are placed before their bodies are added, so each body starts where it belongs.
    const auto& bones = RagdollBones();
    // Runs parallel to demo.Bones, so one index finds both a bone's object and its body.
    std::vector<Rigidbody*> bodies;
    for (const BoneDef& bone : bones) {
        // Reads an entry pushed by an earlier pass, which is why parents must precede children in
        // the table.
        GameObject* parent =
            bone.Parent >= 0 ? demo.Bones[static_cast<std::size_t>(bone.Parent)] : demo.Root;
        GameObject& o = runtime.CreateGameObject(std::string(bone.Name), &parent->GetTransform());
        o.SetLayer(Layers::Ragdoll);
        // A world position, so the pivot needs no conversion to the parent's space although the
        // bones are nested.
        o.GetTransform().SetPosition(figureOrigin + bone.Pivot);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(bone.Mass);
        body.SetDrag(kBoneDrag);
        body.SetAngularDrag(kBoneAngularDrag);
        AddCollider(o, bone.Shape);
        if (bone.Parent >= 0) {
            AddJoint(o, bone, *bodies[static_cast<std::size_t>(bone.Parent)]);
        }
        demo.Bones.push_back(&o);
        bodies.push_back(&body);
    }
    demo.Figure = demo.Bones.front();

    GameObject& ropes = runtime.CreateGameObject("Ropes", &demo.Root->GetTransform());
    int index = 0;
    for (const RopeDef& def : RagdollRopes()) {
        GameObject& bone = *demo.Bones[static_cast<std::size_t>(def.Bone)];
        GameObject& band = runtime.CreateGameObject("Band", &bone.GetTransform());
        // As a child of the bone, the band follows it, and its local position serves below as the
        // spring's anchor on the bone's body.
        band.GetTransform().SetLocalPosition(def.Band);
        const Vector3 bandPosition = band.GetTransform().Position();
        GameObject& rope =
            runtime.CreateGameObject("Rope" + std::to_string(++index), &ropes.GetTransform());
        // With the figure at the origin, the left band is at (-0.78, 0.5, 0), which puts the
        // rope's end at (-1.28, 2.1, 0).
        rope.GetTransform().SetPosition(bandPosition + def.Reach);
        // Kinematic, so the upper end stays where its transform puts it instead of falling or
        // being pulled down by the figure.
        rope.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& spring = rope.AddComponent<SpringJoint>();
        spring.SetConnectedBody(bodies[static_cast<std::size_t>(def.Bone)]);
        spring.SetConnectedAnchor(band.GetTransform().LocalPosition());
        spring.SetSpring(RagdollRopeSettings::Spring);
        spring.SetDamper(RagdollRopeSettings::Damper);
        // For the left hand this is the length of (-0.5, 1.6, 0), about 1.68, equal to the
        // starting distance between rope end and band.
        spring.SetMaxDistance(def.Reach.Magnitude());  // taut as built; the weight stretches it
        demo.Ropes.push_back(&rope);
        demo.Bands.push_back(&band);
    }

    // Half the height, 1.25, puts the box's underside at y = 0, and the ground's centre at -0.5
    // puts its top there too. Only x and z follow figureOrigin; its y raises the figure and ropes
    // alone.
    const Vector3 boxCenter{figureOrigin.x, kBoxSize.y * 0.5f, figureOrigin.z};
    demo.Box = &MakeStaticBox(runtime, *demo.Root, "Box", boxCenter, kBoxSize);
    demo.Ground =
        &MakeStaticBox(runtime, *demo.Root, "Ground",
                       {figureOrigin.x, -kGroundSize.y * 0.5f, figureOrigin.z}, kGroundSize);
    return demo;
}

}  // namespace engine
