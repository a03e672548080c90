/*
 * Blends a list of bones from a captured starting pose to their targets. CaptureStart stores one
 * start entry per bone in list order, and Apply mixes each start with its target by a factor that
 * Advance derives from the elapsed time. Because the start stays fixed during the blend, each
 * frame depends on total elapsed time, not on the previous frame's result.
 */
#include "engine/render/Animator.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

void CheckDuration(const Component& c, float seconds) {
    // Negating the comparison also rejects NaN, which fails it; zero passes.
    if (!(seconds >= 0.0f)) {
        const std::string where =
            c.HasGameObject() ? " on \"" + c.GetGameObject().Path() + "\"" : "";
        throw std::invalid_argument("The animator" + where + " has a duration of " +
                                    std::to_string(seconds) + " seconds; use 0 or more.");
    }
}

// Smoothstep: the bones start and stop gently instead of jerking into motion.
float Smooth(float t) {
    // Maps 0 to 0 and 1 to 1 with zero slope at both; t = 0.25 gives 0.0625 × 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void Animator::Awake() {
    CheckDuration(*this, _duration);
}

void Animator::OnEnable() {
    _elapsed = 0.0f;
    CaptureStart();
}

void Animator::SetBones(std::vector<BoneTarget> bones) {
    _bones = std::move(bones);
    CaptureStart();
}

void Animator::AddBone(Transform& bone, Vector3 localEulerAngles) {
    BoneTarget target;
    target.bone = &bone;
    target.localEulerAngles = localEulerAngles;
    _bones.push_back(target);
    CaptureStart();
}

void Animator::SetDuration(float seconds) {
    CheckDuration(*this, seconds);
    _duration = seconds;
}

void Animator::CaptureStart() {
    _from.clear();
    for (const BoneTarget& b : _bones) {
        const Transform* t = b.bone.Get();
        // A missing bone still gets an entry, so _from[i] keeps matching _bones[i].
        _from.push_back(t != nullptr ? From{t->LocalRotation(), t->LocalPosition()} : From{});
    }
}

float Animator::NormalizedTime() const {
    // A zero duration counts as finished, which also avoids the division. With a duration of 2,
    // 0.5 s gives 0.25 and 3 s clamps to 1.
    return _duration > 0.0f ? Mathf::Clamp01(_elapsed / _duration) : 1.0f;
}

void Animator::Advance(float deltaTime) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    _elapsed += deltaTime;
    Apply(Smooth(NormalizedTime()));
}

void Animator::Apply(float t) {
    if (_from.size() != _bones.size()) {
        CaptureStart();  // bones were replaced behind our back (a file read after enabling)
    }
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const BoneTarget& b = _bones[i];
        Transform* bone = b.bone.Get();
        if (bone == nullptr) {
            continue;  // a destroyed bone (a limb removed at run time) just drops out of the pose
        }
        bone->SetLocalRotation(
            Quaternion::Slerp(_from[i].rotation, Quaternion::Euler(b.localEulerAngles), t));
        if (b.setPosition) {
            bone->SetLocalPosition(Vector3::Lerp(_from[i].position, b.localPosition, t));
        }
    }
}

}  // namespace engine
