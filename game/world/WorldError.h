#pragma once
// The error of a failed registry look-up or spawn: written to the engine's log, then thrown, so
// the frame's run of the level schedule stops and the text is on record.

#include <stdexcept>
#include <string>

namespace game {

class WorldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Logs text as an error, then throws it as a WorldError.
[[noreturn]] void ThrowLogged(const std::string& text);

}  // namespace game
