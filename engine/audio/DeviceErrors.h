#pragma once
// The sound system's own error output, which the platform's audio library may print beside the
// game's log. Which one is built is the build's choice (engine/audio/desktop or browser).

namespace engine {

/// Keeps the platform's audio library from printing its own errors; SDL reports the failure that
/// matters, which the game logs. Safe to call more than once.
void SilenceDeviceLibraryErrors();

}  // namespace engine
