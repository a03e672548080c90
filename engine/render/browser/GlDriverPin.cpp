#include "engine/render/GlDriverPin.h"

namespace engine {

// WebGL is the page's, not a library of the process.
void PinGlDriver() {}

}  // namespace engine
