/*
 * Maps type names to component descriptions so that files can create components by name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

// Keeps a pointer, not a copy, so the description must outlive the registry; the function-local
// static behind ComponentT::Type() does.
void ComponentRegistry::Add(const ComponentType& type) {
    if (type.Name.empty()) {
        throw std::invalid_argument("A component type needs a name to be registered.");
    }
    if (!type.Create) {
        throw std::invalid_argument("The component type \"" + type.Name +
                                    "\" cannot be created from files; give it a default "
                                    "constructor.");
    }
    // emplace never overwrites, so the first registration stays in place when a duplicate throws.
    // Comparing addresses then tells a repeated registration from two types sharing a name.
    const auto [it, added] = _types.emplace(type.Name, &type);
    if (!added) {
        const char* same = it->second == &type ? "it is registered twice"
                                               : "two types share the name; set TypeName on one";
        throw std::logic_error("The component type \"" + type.Name +
                               "\" is already registered: " + same + ".");
    }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    const auto it = _types.find(name);
    return it != _types.end() ? it->second : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(_types.size());
    for (const auto& [name, type] : _types) {
        out.push_back(name);
    }
    return out;
}

}  // namespace engine
