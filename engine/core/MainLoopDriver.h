#pragma once
// Hands the game's frames to the platform's own loop. The desktop runs them in a blocking loop;
// a browser page must give control back after every frame, so there the browser calls each frame
// from its animation frames and Run never returns to its caller. Which one is built is the build's
// choice (engine/core/desktop or engine/core/browser), never a test in the code that uses it.

#include <functional>

namespace engine {

class MainLoopDriver {
public:
    /// Calls frame() once per frame until it returns false, then onEnd() once (if given). On the
    /// desktop Run returns after onEnd; in the browser it does not return, so what must happen
    /// after the last frame belongs in onEnd, and frame must own what it uses (capture by value).
    static void Run(std::function<bool()> frame, std::function<void()> onEnd = {});
    /// Whether the platform's loop already spaces the frames out (the browser calls one frame per
    /// animation frame), so a frame loop must not sleep between frames on its own.
    static bool PacesFrames();
};

}  // namespace engine
