#include "engine/storage/JsonSerializer.h"

namespace engine::detail {

std::string DumpCompact(const nlohmann::ordered_json& json) {
    try {
        return json.dump();
    } catch (const nlohmann::json::type_error& e) {
        throw JsonError(std::string("Cannot write JSON: ") + e.what() +
                        " (strings must hold UTF-8 text)");
    }
}

nlohmann::ordered_json ParseJson(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(std::string("Not valid JSON: ") + e.what());
    }
}

}  // namespace engine::detail
