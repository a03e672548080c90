#pragma once
// The configurable JSON writer of records (the level snapshot's): settings decide what is left
// out, converters take over the form of single types, output is compact. Reading accepts members
// in any order, ignores unknown ones and leaves missing ones at the record's own values.
// A serializer is immutable after construction, so one instance may serve several threads.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonSerializerSettings.h"

namespace engine {

namespace detail {

/// Compact text (no spaces, no line breaks); JsonError for strings that are not UTF-8.
std::string DumpCompact(const nlohmann::ordered_json& json);
/// Parses text; JsonError with the parser's message when it is not JSON.
nlohmann::ordered_json ParseJson(std::string_view text);

}  // namespace detail

class JsonSerializer {
public:
    explicit JsonSerializer(JsonSerializerSettings settings = {})
        : _settings(std::move(settings)) {}

    template <typename T>
    nlohmann::ordered_json ToJson(const T& value) const {
        detail::JsonWriter writer(&_settings);
        return writer.Write(value);
    }

    /// The compact JSON text of value.
    template <typename T>
    std::string Serialize(const T& value) const {
        return detail::DumpCompact(ToJson(value));
    }

    /// Reads json into value, member by member; throws JsonError.
    template <typename T>
    void FromJson(const nlohmann::ordered_json& json, T& value) const {
        detail::JsonReader reader(&_settings);
        reader.Read(json, value);
    }

    /// Reads text into an existing value; throws JsonError.
    template <typename T>
    void Populate(std::string_view text, T& value) const {
        FromJson(detail::ParseJson(text), value);
    }

    /// A value-initialised T filled from text; throws JsonError.
    template <typename T>
    T Deserialize(std::string_view text) const {
        T value{};
        Populate(text, value);
        return value;
    }

    const JsonSerializerSettings& Settings() const { return _settings; }

private:
    JsonSerializerSettings _settings;
};

}  // namespace engine
