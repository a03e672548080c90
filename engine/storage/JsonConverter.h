#pragma once
// A converter takes over the JSON form of one type for the JsonSerializer (vectors as "x|y|z"
// strings, for instance). The serializer consults its converters in order and uses the first that
// accepts the type; converters must be stateless, as serializers run on several threads at once.

#include <concepts>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <typeinfo>

namespace engine {

class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    virtual bool CanConvert(std::type_index type) const = 0;
    /// Writes *value, of a type this converter accepted.
    virtual nlohmann::ordered_json Write(const void* value) const = 0;
    /// Reads json into *value; throws JsonError when json has the wrong form.
    virtual void Read(const nlohmann::ordered_json& json, void* value) const = 0;
    /// Whether *value counts as its type's default, for JsonSerializerSettings::OmitDefaults.
    virtual bool IsDefault(const void* value) const = 0;
};

/// The typed base of a converter for exactly the type T.
template <typename T>
class JsonConverter : public IJsonConverter {
public:
    virtual nlohmann::ordered_json WriteValue(const T& value) const = 0;
    virtual T ReadValue(const nlohmann::ordered_json& json) const = 0;
    /// By default, equality with a value-initialised T.
    virtual bool IsDefaultValue(const T& value) const {
        if constexpr (std::equality_comparable<T>) {
            return value == T{};
        } else {
            return false;
        }
    }

    bool CanConvert(std::type_index type) const final { return type == std::type_index(typeid(T)); }
    nlohmann::ordered_json Write(const void* value) const final {
        return WriteValue(*static_cast<const T*>(value));
    }
    void Read(const nlohmann::ordered_json& json, void* value) const final {
        *static_cast<T*>(value) = ReadValue(json);
    }
    bool IsDefault(const void* value) const final {
        return IsDefaultValue(*static_cast<const T*>(value));
    }
};

}  // namespace engine
