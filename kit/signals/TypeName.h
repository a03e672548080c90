#pragma once
// Readable type names for the bus's messages ("game::SignalGameInit", not
// "N4game14SignalGameInitE").

#include <string>
#include <typeinfo>

namespace kit::signals {

/// The demangled form of a compiler type name; the name itself if it cannot be demangled.
std::string Demangle(const char* mangledName);

/// The readable name of `type`.
inline std::string TypeName(const std::type_info& type) {
    return Demangle(type.name());
}

}  // namespace kit::signals
