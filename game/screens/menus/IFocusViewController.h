#pragma once
// Lifts chosen objects above a dimmed screen (a tutorial pointing at one button, say).

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class IFocusViewController {
public:
    virtual ~IFocusViewController() = default;
    /// Dims the screen (if nothing is in focus yet; onComplete runs when the dimming is done)
    /// and lifts object above it, taking pointer input.
    virtual void Focus(engine::GameObject& object, std::function<void()> onComplete) = 0;
    /// Puts object back under the dimming; the last one out clears the dimming.
    virtual void Unfocus(engine::GameObject& object) = 0;
    virtual void UnfocusAll() = 0;
};

}  // namespace game
