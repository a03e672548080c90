#pragma once
// Converters that write engine vectors and rotations as one string of components joined by "|"
// ("1.5|0|-2", "0|0.7071068|0|0.7071068"), each component in the FormatFloatG7 form. Reading splits
// at "|" and takes the first 2, 3 or 4 pieces (extra pieces are ignored); too few pieces or a piece
// that is not a number is a JsonError. An all-zero value counts as the default.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/JsonConverter.h"
#include "engine/storage/JsonError.h"

namespace engine {

/// The components in FormatFloatG7 form joined by "|".
std::string JoinFloatComponents(std::span<const float> components);
/// The first count components of text; JsonError when there are fewer or one is not a number.
std::vector<float> SplitFloatComponents(std::string_view text, std::size_t count);

class JsonVector2Converter final : public JsonConverter<Vector2> {
public:
    nlohmann::ordered_json WriteValue(const Vector2& value) const override;
    Vector2 ReadValue(const nlohmann::ordered_json& json) const override;
};

class JsonVector3Converter final : public JsonConverter<Vector3> {
public:
    nlohmann::ordered_json WriteValue(const Vector3& value) const override;
    Vector3 ReadValue(const nlohmann::ordered_json& json) const override;
};

class JsonQuaternionConverter final : public JsonConverter<Quaternion> {
public:
    nlohmann::ordered_json WriteValue(const Quaternion& value) const override;
    Quaternion ReadValue(const nlohmann::ordered_json& json) const override;
    /// All four components zero; the identity rotation is not a default and is written.
    bool IsDefaultValue(const Quaternion& value) const override;
};

/// The nullable twin of a converter: std::optional<T> with a value is written as Inner writes
/// it, an empty one as null (and left out by OmitNulls); JSON null reads as empty.
template <typename Inner, typename T = std::remove_cvref_t<decltype(std::declval<Inner>().ReadValue(
                              nlohmann::ordered_json()))>>
class JsonNullableConverter final : public JsonConverter<std::optional<T>> {
public:
    nlohmann::ordered_json WriteValue(const std::optional<T>& value) const override {
        return value ? _inner.WriteValue(*value) : nlohmann::ordered_json(nullptr);
    }
    std::optional<T> ReadValue(const nlohmann::ordered_json& json) const override {
        if (json.is_null()) {
            return std::nullopt;
        }
        return _inner.ReadValue(json);
    }
    bool IsDefaultValue(const std::optional<T>& value) const override { return !value; }

private:
    Inner _inner;
};

}  // namespace engine
