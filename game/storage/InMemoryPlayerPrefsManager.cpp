/*
 * Keeps each value in a map together with its exact type, which a later read must name again. The
 * typed calls of the base class arrive here as SetBoxed and GetBoxed.
 */
#include "game/storage/InMemoryPlayerPrefsManager.h"

#include <stdexcept>
#include <utility>

#include "kit/di/TypeName.h"

namespace game {

bool InMemoryPlayerPrefsManager::HasKey(const std::string& key) const {
    return _values.contains(key);
}

void InMemoryPlayerPrefsManager::DeleteKey(const std::string& key) {
    _values.erase(key);
}

void InMemoryPlayerPrefsManager::DeleteAll() {
    _values.clear();
}

void InMemoryPlayerPrefsManager::SetBoxed(const std::string& key, std::any value,
                                          std::string_view /*typeName*/) {
    // Replaces value and type together, so a key may change from int to string.
    _values[key] = std::move(value);
}

std::any InMemoryPlayerPrefsManager::GetBoxed(const std::string& key, const std::type_info& type,
                                              std::string_view typeName) {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return {};
    }
    // No conversion is tried: an int 5 read as float throws.
    if (found->second.type() != type) {
        throw std::invalid_argument("Preference " + key + " holds a " +
                                    ShortTypeName(kit::di::Demangle(found->second.type().name())) +
                                    ", not a " + std::string(typeName) +
                                    "; read it with the type it was written with");
    }
    // Returns a copy, so the caller can move out of it while the stored value stays intact.
    return found->second;
}

}  // namespace game
