#pragma once
// Tweens of a transform: each belongs to the transform (so TweenManager::KillTweensOf(&transform)
// stops it) and does nothing once the transform's object is destroyed.

#include "engine/scene/Transform.h"
#include "kit/tween/TweenManager.h"

namespace engine {

/// Moves the world position to end over duration seconds.
inline kit::tween::Tween DOMove(kit::tween::TweenManager& tweens, Transform& transform, Vector3 end,
                                float duration) {
    Ref<Transform> ref = &transform;
    return tweens.To(
        &transform, [ref] { return ref ? ref->Position() : Vector3::Zero(); },
        [ref](Vector3 v) {
            if (Transform* t = ref.Get()) {
                t->SetPosition(v);
            }
        },
        end, duration);
}

/// Moves the local position to end over duration seconds.
inline kit::tween::Tween DOLocalMove(kit::tween::TweenManager& tweens, Transform& transform,
                                     Vector3 end, float duration) {
    Ref<Transform> ref = &transform;
    return tweens.To(
        &transform, [ref] { return ref ? ref->LocalPosition() : Vector3::Zero(); },
        [ref](Vector3 v) {
            if (Transform* t = ref.Get()) {
                t->SetLocalPosition(v);
            }
        },
        end, duration);
}

/// Turns the world rotation to end along the shortest arc over duration seconds.
inline kit::tween::Tween DORotateQuaternion(kit::tween::TweenManager& tweens, Transform& transform,
                                            Quaternion end, float duration) {
    Ref<Transform> ref = &transform;
    return tweens.ToRotation(
        &transform, [ref] { return ref ? ref->Rotation() : Quaternion::Identity(); },
        [ref](Quaternion q) {
            if (Transform* t = ref.Get()) {
                t->SetRotation(q);
            }
        },
        end, duration);
}

/// Turns the world rotation to the Euler angles end (degrees) along the shortest arc.
inline kit::tween::Tween DORotate(kit::tween::TweenManager& tweens, Transform& transform,
                                  Vector3 endEulerDegrees, float duration) {
    return DORotateQuaternion(tweens, transform, Quaternion::Euler(endEulerDegrees), duration);
}

/// Scales the local scale to end over duration seconds.
inline kit::tween::Tween DOScale(kit::tween::TweenManager& tweens, Transform& transform, Vector3 end,
                                 float duration) {
    Ref<Transform> ref = &transform;
    return tweens.To(
        &transform, [ref] { return ref ? ref->LocalScale() : Vector3::One(); },
        [ref](Vector3 v) {
            if (Transform* t = ref.Get()) {
                t->SetLocalScale(v);
            }
        },
        end, duration);
}

/// Kills every tween of the transform without completing it; returns how many.
inline int DOKill(kit::tween::TweenManager& tweens, Transform& transform) {
    return tweens.KillTweensOf(&transform);
}

}  // namespace engine
