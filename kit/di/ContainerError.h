#pragma once
// The one error type of the container: a missing or ambiguous registration, a dependency loop, a
// misuse of a scope. The message names the types involved and says what to change.

#include <stdexcept>
#include <string>

namespace kit::di {

class ContainerError : public std::logic_error {
public:
    explicit ContainerError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace kit::di
