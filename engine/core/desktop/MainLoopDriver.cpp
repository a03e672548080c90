#include "engine/core/MainLoopDriver.h"

#include <utility>

namespace engine {

void MainLoopDriver::Run(std::function<bool()> frame, std::function<void()> onEnd) {
    while (frame()) {
    }
    if (onEnd) {
        std::move(onEnd)();
    }
}

bool MainLoopDriver::PacesFrames() {
    // A blocking loop runs frames back to back; the frame loop paces them.
    return false;
}

}  // namespace engine
