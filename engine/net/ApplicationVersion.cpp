/*
 * Hands out the version text that the build defines, and refuses to compile without it.
 */
#include "engine/net/ApplicationVersion.h"

#ifndef SNIPFALL_VERSION
#error "SNIPFALL_VERSION comes from engine/net/CMakeLists.txt (the project's version)"
#endif

namespace engine {

std::string_view ApplicationVersion() {
    return SNIPFALL_VERSION;
}

}  // namespace engine
