/*
 * Stores the flag first, because ApplyPauseToAll reads it back through IsPaused.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    _paused = paused;
    _device.ApplyPauseToAll();
}

}  // namespace engine
