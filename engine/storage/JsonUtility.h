#pragma once
// The plain JSON form of small records (player progress, settings): every described member in
// order, none left out, enums as integers, floats as JSON numbers, engine vectors as {"x":..}
// objects, compact. FromJson ignores unknown members and keeps missing ones as they are.

#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonSerializer.h"

namespace engine {

class JsonUtility {
public:
    /// The compact JSON object of a record.
    template <JsonDescribed T>
    static std::string ToJson(const T& record) {
        detail::JsonWriter writer(nullptr);
        return detail::DumpCompact(writer.Write(record));
    }

    /// A value-initialised record filled from text; throws JsonError.
    template <JsonDescribed T>
    static T FromJson(std::string_view text) {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }

    /// Fills an existing record from text; members missing from the text keep their values.
    template <JsonDescribed T>
    static void FromJsonOverwrite(std::string_view text, T& record) {
        detail::JsonReader reader(nullptr);
        reader.Read(detail::ParseJson(text), record);
    }
};

}  // namespace engine
