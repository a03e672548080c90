#include "engine/audio/DeviceErrors.h"

namespace engine {

// The browser's Web Audio reports through SDL alone.
void SilenceDeviceLibraryErrors() {}

}  // namespace engine
