/*
 * Records that a quit was asked for before calling the handler, so the request shows even when
 * none is set.
 */
#include "engine/net/QuitRequest.h"

#include "engine/core/Log.h"

namespace engine {

void QuitRequest::Quit() {
    _requested = true;
    if (!_handler) {
        Log::Error(
            "QuitRequest::Quit: no handler is set, so the application keeps running; wire it to "
            "FrameLoop::RequestQuit at start-up.");
        return;
    }
    _handler();
}

}  // namespace engine
