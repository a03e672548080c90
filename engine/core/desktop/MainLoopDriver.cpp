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

}  // namespace engine
