#include "game/world/TemplateRegistryReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::detail {

namespace {

std::string RequireText(const nlohmann::json& entry, const std::string& key,
                        const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw std::runtime_error(where + ": needs a non-empty text \"" + key + "\", got " +
                                 entry.dump());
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
            throw std::runtime_error(where + ": expected an object, got " + list[i].dump());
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
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error("[" + registry + "] " + file.string() +
                                 " is not valid JSON: " + error.what());
    }
}

}  // namespace game::detail
