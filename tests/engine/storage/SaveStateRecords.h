#pragma once
// Small records shaped like the game's level snapshot (a list of saved entries with a prefab name,
// a camera flag, a timer, a rotation, an identifier and a position) and the serializer settings
// the snapshot uses, for the JSON writer tests.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/JsonVectorConverters.h"

namespace engine::testing {

struct TimerRecord {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    bool operator==(const TimerRecord&) const = default;
    static void Describe(JsonRecord<TimerRecord>& r) {
        r.Member("Hours", &TimerRecord::Hours)
            .Member("Minutes", &TimerRecord::Minutes)
            .Member("Seconds", &TimerRecord::Seconds);
    }
};

// An identifier whose only member is private, written as {"_value": n}.
class UidRecord {
public:
    UidRecord() = default;
    explicit UidRecord(int value) : _value(value) {}
    int Value() const { return _value; }

    bool operator==(const UidRecord&) const = default;
    static void Describe(JsonRecord<UidRecord>& r) { r.Member("_value", &UidRecord::_value); }

private:
    int _value = 0;
};

struct SavedEntry {
    std::string Prefab;
    bool IsCamera = false;
    std::optional<TimerRecord> Timer;
    Quaternion Rotation = Quaternion::Identity();
    UidRecord Uid;
    Vector3 Position;

    bool operator==(const SavedEntry&) const = default;
    static void Describe(JsonRecord<SavedEntry>& r) {
        r.Member("Prefab", &SavedEntry::Prefab)
            .Member("IsCamera", &SavedEntry::IsCamera)
            .Member("Timer", &SavedEntry::Timer)
            .Member("Rotation", &SavedEntry::Rotation)
            .Member("Uid", &SavedEntry::Uid)
            .Member("Position", &SavedEntry::Position);
    }
};

struct SaveStateRecord {
    std::vector<SavedEntry> SaveState;

    static void Describe(JsonRecord<SaveStateRecord>& r) {
        r.Member("SaveState", &SaveStateRecord::SaveState);
    }
};

/// The snapshot's settings: nulls and defaults left out, loops skipped, the vector converters.
inline JsonSerializerSettings SnapshotSettings() {
    JsonSerializerSettings settings;
    settings.OmitNulls = true;
    settings.OmitDefaults = true;
    settings.SkipReferenceLoops = true;
    settings.Converters = {
        std::make_shared<JsonVector2Converter>(),
        std::make_shared<JsonVector3Converter>(),
        std::make_shared<JsonNullableConverter<JsonVector3Converter>>(),
        std::make_shared<JsonQuaternionConverter>(),
        std::make_shared<JsonNullableConverter<JsonQuaternionConverter>>(),
    };
    return settings;
}

}  // namespace engine::testing
