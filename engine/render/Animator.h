#pragma once
// Poses a figure: once switched on (enabled), it turns each listed bone from where it is to its
// target local rotation (and, if asked, local position) over `duration` seconds with a smooth
// start and stop, then holds the pose. The pose is data, bone by bone, so a scene file can carry
// a celebration. The figure should be kinematic by then, or physics fights the pose. Switching
// it off leaves the bones where they are; switching it on again plays from the current pose.

#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

/// One bone of a pose: where the bone's local rotation (and optionally position) ends up.
struct BoneTarget {
    Ref<Transform> bone;
    /// Target local rotation as Euler angles in degrees.
    Vector3 localEulerAngles;
    /// Also move the bone to localPosition (off: the position is left alone).
    bool setPosition = false;
    Vector3 localPosition;

    /// In files: {"bone": "Figure/Pelvis/ArmL", "localEulerAngles": [0, 0, 150]}.
    static void Describe(RecordBuilder<BoneTarget>& r) {
        r.Field("bone", &BoneTarget::bone).Field("localEulerAngles", &BoneTarget::localEulerAngles);
        r.Field("setPosition", &BoneTarget::setPosition);
        r.Field("localPosition", &BoneTarget::localPosition);
    }
};

class Animator : public ComponentT<Animator> {
public:
    static constexpr std::string_view TypeName = "Animator";
    static void Describe(TypeBuilder<Animator>& t) {
        t.Field("bones", &Animator::_bones);
        t.Field("duration", &Animator::_duration);
    }

    const std::vector<BoneTarget>& Bones() const { return _bones; }
    void SetBones(std::vector<BoneTarget> bones);
    /// Adds a bone whose local rotation goes to the Euler angles (degrees).
    void AddBone(Transform& bone, Vector3 localEulerAngles);
    /// Seconds from switching on to the full pose; 0 snaps at once.
    float Duration() const { return _duration; }
    void SetDuration(float seconds);

    /// Progress of the pose, 0 when switched on, 1 once held.
    float NormalizedTime() const;
    bool IsPoseReached() const { return NormalizedTime() >= 1.0f; }
    /// Moves the bones deltaTime seconds further towards the pose; nothing while switched off.
    /// The renderer calls it once per frame.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct From {
        Quaternion rotation;
        Vector3 position;
    };
    void CaptureStart();
    void Apply(float t);

    std::vector<BoneTarget> _bones;
    float _duration = 1.0f;
    float _elapsed = 0.0f;
    std::vector<From> _from;
};

}  // namespace engine
