/*
 * Builds one JSON serializer on first use and hands out that same instance, together with its
 * settings, on every later call.
 */
#include "game/storage/RecordSerializer.h"

#include <memory>

#include "game/storage/VectorJsonConverters.h"

namespace game {

namespace {

engine::JsonSerializerSettings MakeSettings() {
    engine::JsonSerializerSettings settings;
    settings.OmitNulls = true;
    settings.OmitDefaults = true;
    settings.SkipReferenceLoops = true;
    // Consulted in this order; the nullable 2-vector converter is deliberately not registered.
    settings.Converters = {
        std::make_shared<Vector2JsonConverter>(),
        std::make_shared<Vector3JsonConverter>(),
        std::make_shared<NullableVector3JsonConverter>(),
        std::make_shared<QuaternionJsonConverter>(),
        std::make_shared<NullableQuaternionJsonConverter>(),
    };
    return settings;
}

}  // namespace

// Goes through Shared, so the settings returned are those the serializer holds, not a second set.
const engine::JsonSerializerSettings& RecordSerializer::Settings() {
    return Shared().Settings();
}

const engine::JsonSerializer& RecordSerializer::Shared() {
    // Initialising a local static runs once even when several threads arrive together; the others
    // wait for it.
    static const engine::JsonSerializer serializer(MakeSettings());
    return serializer;
}

}  // namespace game
