#pragma once
// Asks the project-wide black screen for a fade: to opaque (IsShow) or back to transparent.

#include <functional>
#include <utility>

#include "engine/core/Color.h"

namespace game {

struct SignalBlackScreen {
    bool IsShow = false;
    /// Called when the fade has finished; may be empty.
    std::function<void()> Complete;
    /// Seconds.
    float Duration = 0.0f;
    /// All four channels 0 means "keep the current colour".
    engine::Color ChangeColor{0.0f, 0.0f, 0.0f, 0.0f};

    SignalBlackScreen(bool isShow, std::function<void()> complete, float duration,
                      engine::Color changeColor)
        : IsShow(isShow),
          Complete(std::move(complete)),
          Duration(duration),
          ChangeColor(changeColor) {}
};

}  // namespace game
