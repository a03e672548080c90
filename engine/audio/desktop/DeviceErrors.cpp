#include "engine/audio/DeviceErrors.h"

#include <alsa/asoundlib.h>

namespace engine {

namespace {

// alsa-lib prints its own errors to standard error: eight lines before the game's one when there
// is no sound card.
extern "C" void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*error*/, const char* /*format*/, ...) {}

}  // namespace

void SilenceDeviceLibraryErrors() {
    static const bool silenced = snd_lib_error_set_handler(IgnoreAlsaError) == 0;
    (void)silenced;
}

}  // namespace engine
