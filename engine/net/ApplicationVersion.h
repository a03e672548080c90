#pragma once
// The version text of this build, taken from the project's version when it was configured.

#include <string_view>

namespace engine {

/// The build's version as "major.minor.patch", e.g. "0.1.0".
std::string_view ApplicationVersion();

}  // namespace engine
