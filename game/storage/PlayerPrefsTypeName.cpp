#include "game/storage/PlayerPrefsTypeName.h"

namespace game {

std::string ShortTypeName(const std::string& demangledName) {
    // Only qualifiers before the first template bracket belong to the type itself;
    // "std::vector<game::Uid>" keeps its argument's qualifier.
    const std::size_t bracket = demangledName.find('<');
    const std::string head = demangledName.substr(0, bracket);
    const std::size_t lastQualifier = head.rfind("::");
    if (lastQualifier == std::string::npos) {
        return demangledName;
    }
    return demangledName.substr(lastQualifier + 2);
}

}  // namespace game
