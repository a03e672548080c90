#pragma once
// Conversions between the engine's math types and Bullet's. Both libraries rotate with the same
// quaternion formulas and cross products, so values map component by component; the engine's
// left-handed reading of the axes changes nothing in the numbers.

#include <LinearMath/btTransform.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quaternion ToEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::detail
