/*
 * Gives engine vectors a compact string form, their components joined by '|', in place of the
 * built-in {"x":..} objects. Each converter lists its components in a fixed order for
 * JoinFloatComponents and takes them back in the same order from SplitFloatComponents. Errors are
 * thrown without a place; JsonReader adds it.
 */
#include "engine/storage/JsonVectorConverters.h"

#include "engine/storage/FloatText.h"

namespace engine {

namespace {

// The result refers to the string inside json, so it is valid only as long as json lives. count
// serves the message alone.
const std::string& TextOf(const nlohmann::ordered_json& json, std::size_t count) {
    if (!json.is_string()) {
        throw JsonError("expected a string of " + std::to_string(count) +
                        " numbers joined by '|', got " + json.dump());
    }
    return json.get_ref<const std::string&>();
}

}  // namespace

std::string JoinFloatComponents(std::span<const float> components) {
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) {
            out += '|';
        }
        out += FormatFloatG7(components[i]);
    }
    return out;
}

// Returns exactly count numbers or throws, so callers may index the result without a check. "1|2"
// with count 3 gives 1 and 2, then start is 4, past the size of 3, and the missing third number is
// reported.
std::vector<float> SplitFloatComponents(std::string_view text, std::size_t count) {
    std::vector<float> out;
    out.reserve(count);
    std::size_t start = 0;
    while (out.size() < count) {
        if (start > text.size()) {
            throw JsonError("expected " + std::to_string(count) + " numbers joined by '|', got \"" +
                            std::string(text) + "\"");
        }
        const std::size_t bar = text.find('|', start);
        const std::string_view piece = text.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        const std::optional<float> value = ParseFloatG7(piece);
        if (!value) {
            throw JsonError("'" + std::string(piece) + "' in \"" + std::string(text) +
                            "\" is not a number");
        }
        out.push_back(*value);
        // One past the size means no piece is left. A bar at the very end leaves start equal to
        // the size instead, so the empty piece after it still goes to ParseFloatG7.
        start = bar == std::string_view::npos ? text.size() + 1 : bar + 1;
    }
    return out;
}

nlohmann::ordered_json JsonVector2Converter::WriteValue(const Vector2& value) const {
    const float components[] = {value.x, value.y};
    return JoinFloatComponents(components);
}

Vector2 JsonVector2Converter::ReadValue(const nlohmann::ordered_json& json) const {
    const std::vector<float> c = SplitFloatComponents(TextOf(json, 2), 2);
    return {c[0], c[1]};
}

nlohmann::ordered_json JsonVector3Converter::WriteValue(const Vector3& value) const {
    const float components[] = {value.x, value.y, value.z};
    return JoinFloatComponents(components);
}

Vector3 JsonVector3Converter::ReadValue(const nlohmann::ordered_json& json) const {
    const std::vector<float> c = SplitFloatComponents(TextOf(json, 3), 3);
    return {c[0], c[1], c[2]};
}

nlohmann::ordered_json JsonQuaternionConverter::WriteValue(const Quaternion& value) const {
    const float components[] = {value.x, value.y, value.z, value.w};
    return JoinFloatComponents(components);
}

Quaternion JsonQuaternionConverter::ReadValue(const nlohmann::ordered_json& json) const {
    const std::vector<float> c = SplitFloatComponents(TextOf(json, 4), 4);
    return {c[0], c[1], c[2], c[3]};
}

// Replaces the base's comparison with Quaternion{} by the same all-zero test the writer uses
// without a converter. The identity, with w = 1, is therefore written under OmitDefaults.
bool JsonQuaternionConverter::IsDefaultValue(const Quaternion& value) const {
    return value.x == 0.0f && value.y == 0.0f && value.z == 0.0f && value.w == 0.0f;
}

}  // namespace engine
