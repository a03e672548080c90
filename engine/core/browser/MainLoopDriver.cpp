#include "engine/core/MainLoopDriver.h"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace engine {

namespace {

struct LoopState {
    std::function<bool()> Frame;
    std::function<void()> OnEnd;
};

// The one loop a page runs; it lives until the page goes, as the browser's loop does.
std::unique_ptr<LoopState>& CurrentLoop() {
    static std::unique_ptr<LoopState> loop;
    return loop;
}

void RunBrowserFrame(void* arg) {
    auto* state = static_cast<LoopState*>(arg);
    if (state->Frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    if (state->OnEnd) {
        state->OnEnd();
    }
}

}  // namespace

void MainLoopDriver::Run(std::function<bool()> frame, std::function<void()> onEnd) {
    CurrentLoop() = std::make_unique<LoopState>(LoopState{std::move(frame), std::move(onEnd)});
    // Frame rate 0 follows requestAnimationFrame; "simulate an infinite loop" keeps the caller's
    // stack (and so main's objects) alive instead of returning into it.
    emscripten_set_main_loop_arg(RunBrowserFrame, CurrentLoop().get(), 0, 1);
}

bool MainLoopDriver::PacesFrames() {
    // The browser calls one frame per animation frame: a sleep would only stall the page.
    return true;
}

}  // namespace engine
