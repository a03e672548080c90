#pragma once
// Readable type names for the container's error messages ("game::SpawnService" rather than the
// mangled "N4game12SpawnServiceE").

#include <string>
#include <typeinfo>

namespace kit::di {

/// The demangled form of a compiler type name; the input itself if it cannot be demangled.
std::string Demangle(const char* mangledName);

/// The readable name of T, computed once per type.
template <typename T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

}  // namespace kit::di
