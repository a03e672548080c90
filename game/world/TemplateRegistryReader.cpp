#include "game/world/TemplateRegistryReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::detail {

namespace {

// Deeper text is refused while it is parsed: messages print entries recursively, and 100000 '['
// would overflow the stack there. Descriptions nest three levels.
constexpr int MaxNestingDepth = 512;

// An entry as the messages show it; text that is not UTF-8 (a description built in code) is
// shown with replacement characters instead of failing the message itself.
std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// what() without its "[json.exception.parse_error.101] " prefix.
std::string Reason(const nlohmann::json::exception& error) {
    const std::string what = error.what();
    const auto close = what.find("] ");
    return what.rfind("[json.exception", 0) == 0 && close != std::string::npos
               ? what.substr(close + 2)
               : what;
}

std::string RequireText(const nlohmann::json& entry, const std::string& key,
                        const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw std::runtime_error(where + ": needs a non-empty text \"" + key + "\", got " +
                                 Shown(entry));
    }
    return it->get<std::string>();
}

}  // namespace

std::vector<TemplateEntry> ReadTemplateEntries(engine::AssetDatabase& assets,
                                               const nlohmann::json& description,
                                               const std::string& registry,
                                               const std::string& listKey,
                                               const std::string& templateKey) {
    if (!description.is_object() || !description.contains(listKey) ||
        !description[listKey].is_array()) {
        throw std::runtime_error("[" + registry + "] The description needs an array \"" + listKey +
                                 "\" of {\"Name\", \"" + templateKey + "\"} entries");
    }
    std::vector<TemplateEntry> entries;
    const nlohmann::json& list = description[listKey];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where =
            "[" + registry + "] Entry " + std::to_string(i) + " of \"" + listKey + "\"";
        if (!list[i].is_object()) {
            throw std::runtime_error(where + ": expected an object, got " + Shown(list[i]));
        }
        std::string name = RequireText(list[i], "Name", where);
        const std::string prefab = RequireText(list[i], templateKey, where);
        entries.push_back({std::move(name), assets.AcquirePrefab(prefab)});
    }
    return entries;
}

nlohmann::json ReadDescriptionFile(const std::filesystem::path& file, const std::string& registry) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("[" + registry + "] Cannot open the description file " +
                                 file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string where = "[" + registry + "] " + file.string();
    const auto limitDepth = [&where](int depth, nlohmann::json::parse_event_t event,
                                     const nlohmann::json&) {
        if (depth >= MaxNestingDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                         event == nlohmann::json::parse_event_t::array_start)) {
            throw std::runtime_error(where + " is not valid JSON: nested deeper than " +
                                     std::to_string(MaxNestingDepth) + " levels");
        }
        return true;
    };
    try {
        return nlohmann::json::parse(text.str(), limitDepth);
    } catch (const nlohmann::json::exception& error) {
        // Mostly parse_error; a number past the range of a double ("1e400") is refused after it
        // was lexed, as out_of_range.406 "number overflow parsing '1e400'".
        throw std::runtime_error(where + " is not valid JSON: " + Reason(error));
    }
}

}  // namespace game::detail
