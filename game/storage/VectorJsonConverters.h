#pragma once
// The record files' names for the engine's vector converters: vectors and rotations as "x|y|z"
// strings, each with a nullable twin that leaves an empty value out.

#include "engine/storage/JsonVectorConverters.h"

namespace game {

using Vector2JsonConverter = engine::JsonVector2Converter;
using Vector3JsonConverter = engine::JsonVector3Converter;
using QuaternionJsonConverter = engine::JsonQuaternionConverter;
/// Not among the shared settings' converters; kept for records that want it explicitly.
using NullableVector2JsonConverter = engine::JsonNullableConverter<engine::JsonVector2Converter>;
using NullableVector3JsonConverter = engine::JsonNullableConverter<engine::JsonVector3Converter>;
using NullableQuaternionJsonConverter =
    engine::JsonNullableConverter<engine::JsonQuaternionConverter>;

}  // namespace game
