/*
 * Turns an ABI-mangled type name into readable text; the malloc'd buffer from __cxa_demangle is
 * freed after its copy into the result.
 */
#include "kit/signals/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace kit::signals {

std::string Demangle(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled) {
        return mangledName;
    }
    return demangled.get();
}

}  // namespace kit::signals
