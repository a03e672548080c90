#pragma once
// The error of the JSON writers and readers: text that is not JSON, a member of the wrong type
// (with its place, "$.SaveState[0].Timer.Minutes"), a value a converter cannot read.

#include <stdexcept>

namespace engine {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
