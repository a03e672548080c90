#pragma once
// The physics demo: a figure of eleven bodies hanging from three springs above a box. The figure
// is data, one bone per row (a body, a collider, a joint to its parent bone), like the rig of a
// prefab; tests, the benchmark and the renderer's demo build the same scene from it.

#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class GameObject;
class Scene;
class SceneRuntime;

enum class EBoneJoint { None, Character, Hinge };

/// One bone. Places are relative to the figure's origin (the pelvis centre) in metres; the
/// bone's object sits at its joint's pivot.
struct BoneDef {
    std::string_view Name;
    /// Index of the parent bone in the table; -1 for the root.
    int Parent = -1;
    Vector3 Pivot;
    ColliderShape Shape;
    float Mass = 1.0f;
    EBoneJoint Joint = EBoneJoint::None;
    /// Twist axis (character joints) or hinge axis, in the bone's frame.
    Vector3 Axis = Vector3::Right();
    Vector3 SwingAxis = Vector3::Up();
    /// Degrees: the twist range of character joints, the hinge range of hinges.
    float Low = 0.0f;
    float High = 0.0f;
    float Swing1 = 0.0f;
    float Swing2 = 0.0f;
};

/// A rope: a spring from a fixed point above the figure to a band on one bone.
struct RopeDef {
    int Bone = 0;
    /// The band's place in the bone's frame (the spring's connected anchor).
    Vector3 Band;
    /// From the band's starting place to the rope's fixed end.
    Vector3 Reach;
};

/// The figure: pelvis, spine, head, upper and lower arms and legs.
const std::vector<BoneDef>& RagdollBones();
const std::vector<RopeDef>& RagdollRopes();

/// Spring settings of the demo's ropes: stiff enough that the figure hangs close to where it
/// was built, damped so that it comes to rest.
struct RagdollRopeSettings {
    static constexpr float Spring = 600.0f;  // newtons per metre
    static constexpr float Damper = 20.0f;   // newton-seconds per metre
};

/// What BuildRagdollDemo made. Deactivating a rope object cuts that rope.
struct RagdollDemo {
    GameObject* Root = nullptr;
    /// The pelvis, root of the bone hierarchy; every bone is on the layer "Ragdoll".
    GameObject* Figure = nullptr;
    std::vector<GameObject*> Bones;
    std::vector<GameObject*> Ropes;
    /// Each rope's band, a child of its bone (a renderer draws the rope from rope to band).
    std::vector<GameObject*> Bands;
    GameObject* Box = nullptr;
    GameObject* Ground = nullptr;
};

/// Builds the demo in scene (live scenes start simulating it at the next physics step) with the
/// figure's origin at figureOrigin; the box stands on the ground (y = 0) below the figure.
RagdollDemo BuildRagdollDemo(SceneRuntime& runtime, Scene& scene,
                             Vector3 figureOrigin = {0.0f, 5.0f, 0.0f});

}  // namespace engine
