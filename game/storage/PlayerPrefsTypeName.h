#pragma once
// The short name of a value type ("long", "double", "Version") for the preference errors, which
// name the type a caller asked for without its namespaces.

#include <string>

#include "kit/di/TypeName.h"

namespace game {

/// The demangled name with its namespace qualifiers dropped ("game::Version" -> "Version").
std::string ShortTypeName(const std::string& demangledName);

/// The short name of T, computed once per type.
template <typename T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(kit::di::TypeName<T>());
    return name;
}

}  // namespace game
