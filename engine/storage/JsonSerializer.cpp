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

namespace {

// Deeper text is refused while it is parsed: printing or reading a value recurses once per
// level, and 100000 '[' would overflow the stack there. Records nest a few levels.
constexpr int MaxNestingDepth = 512;

}  // namespace

nlohmann::ordered_json ParseJson(std::string_view text) {
    const auto limitDepth = [](int depth, nlohmann::ordered_json::parse_event_t event,
                               const nlohmann::ordered_json&) {
        if (depth >= MaxNestingDepth &&
            (event == nlohmann::ordered_json::parse_event_t::object_start ||
             event == nlohmann::ordered_json::parse_event_t::array_start)) {
            throw JsonError("Not valid JSON: nested deeper than " +
                            std::to_string(MaxNestingDepth) + " levels");
        }
        return true;
    };
    try {
        return nlohmann::ordered_json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonError(std::string("Not valid JSON: ") + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number past the range of a double ("1e400") is refused after it was lexed.
        throw JsonError(std::string("Not valid JSON: ") + e.what());
    }
}

}  // namespace engine::detail
