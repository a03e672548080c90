#pragma once
// A stand-alone swipe reader for level scenes ("SwipeManager" in scene files): once per frame it
// notes where the primary pointer went down and, when it comes up, reports a swipe of at least
// minSwipeLength pixels that runs clearly up, down, left or right. Diagonal swipes (between 30
// and 60 degrees from the horizontal) are no swipe.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game {

enum class Swipe { Up = 0, Down = 1, Left = 2, Right = 3 };

class SwipeManager : public engine::ComponentT<SwipeManager> {
public:
    static constexpr std::string_view TypeName = "SwipeManager";
    static void Describe(engine::TypeBuilder<SwipeManager>& t) {
        t.Field("minSwipeLength", &SwipeManager::minSwipeLength);
    }

    SwipeManager() { SetWantsUpdate(true); }

    /// The direction of a swipe from press to release (pixels), or none when it is shorter
    /// than minLength or diagonal.
    static std::optional<Swipe> Classify(engine::Vector2 swipe, float minLength);

    /// Screen pixels.
    float minSwipeLength = 200.0f;
    /// Called with each detected swipe; nothing is called while it is empty.
    std::function<void(Swipe)> onSwipeDetected;

protected:
    void Update() override;

private:
    engine::Vector2 _firstPressPos;
    engine::Vector2 _secondPressPos;
    engine::Vector2 _currentSwipe;
};

}  // namespace game
