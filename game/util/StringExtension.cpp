/*
 * Holds the parts of the string helpers that need no template: ToEnum's failure report and the
 * path join.
 */
#include "game/util/StringExtension.h"

#include <filesystem>
#include <stdexcept>

namespace game {

namespace detail {

void ThrowUnknownEnumName(std::string_view text, const std::string& enumName,
                          const std::vector<std::string_view>& knownNames) {
    std::string known;
    for (const std::string_view name : knownNames) {
        // known is still empty at the first name, so no separator leads the list: None and Play
        // give "None, Play".
        known += known.empty() ? "" : ", ";
        known += name;
    }
    throw std::invalid_argument("StringExtension::ToEnum: \"" + std::string(text) +
                                "\" is not a member of " + enumName + "; use one of [" + known +
                                "] (names are case-sensitive)");
}

}  // namespace detail

std::string StringExtension::AddPath(std::string_view s, std::string_view path) {
    // An empty path still adds a trailing separator to a plain directory name: "a" joined with ""
    // gives "a/".
    return (std::filesystem::path(s) / std::filesystem::path(path)).string();
}

}  // namespace game
