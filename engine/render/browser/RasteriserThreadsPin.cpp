#include "engine/render/RasteriserThreads.h"

namespace engine {

// The browser's WebGL runs wherever the browser runs it: there are no threads of ours to place.
int PinRasteriserThreads() {
    return 0;
}

}  // namespace engine
