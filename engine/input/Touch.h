#pragma once
// A finger on the touch screen as the game sees it during one frame.

#include "engine/core/Vector2.h"

namespace engine {

enum class ETouchPhase {
    /// The finger touched the screen this frame.
    Began,
    /// The finger moved since the last frame.
    Moved,
    /// The finger is down and did not move since the last frame.
    Stationary,
    /// The finger left the screen; the touch is gone next frame.
    Ended,
    /// The system took the touch away (the window lost the focus); gone next frame.
    Canceled,
};

struct Touch {
    /// Small number that stays the same for the life of the touch; freed numbers are reused.
    int FingerId = 0;
    /// Screen pixels, origin at the bottom-left.
    Vector2 Position;
    /// Movement in pixels since the last frame; zero in the frame the touch began.
    Vector2 DeltaPosition;
    ETouchPhase Phase = ETouchPhase::Began;
};

}  // namespace engine
