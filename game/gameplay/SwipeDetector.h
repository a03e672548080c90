#pragma once
// A stand-alone swipe reader over the touches ("SwipeDetector" in scene files): each finger's
// movement of more than minDistanceForSwipe pixels is reported, vertical when it moved more
// along y than along x and horizontal otherwise (ties too). A continued drag reports its next
// swipe from where the last one ended; with detectSwipeOnlyAfterRelease it waits for the lift.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game {

enum class ESwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SwipeData {
    engine::Vector2 StartPosition;
    engine::Vector2 EndPosition;
    ESwipeDirection Direction = ESwipeDirection::Up;
};

class SwipeDetector : public engine::ComponentT<SwipeDetector> {
public:
    static constexpr std::string_view TypeName = "SwipeDetector";
    static void Describe(engine::TypeBuilder<SwipeDetector>& t) {
        t.Field("detectSwipeOnlyAfterRelease", &SwipeDetector::detectSwipeOnlyAfterRelease);
        t.Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe);
    }

    SwipeDetector() { SetWantsUpdate(true); }

    /// The direction from up to down (pixels), or none unless it moved more than minDistance
    /// along x or y.
    static std::optional<ESwipeDirection> Classify(engine::Vector2 down, engine::Vector2 up,
                                                   float minDistance);

    engine::Vector2 fingerDownPosition;
    engine::Vector2 fingerUpPosition;
    bool detectSwipeOnlyAfterRelease = false;
    /// Screen pixels.
    float minDistanceForSwipe = 20.0f;
    /// Called with each swipe; starts as a handler that does nothing, so raising never fails.
    std::function<void(const SwipeData&)> OnSwipe = [](const SwipeData&) {};

protected:
    void Update() override;

private:
    void DetectSwipe();
};

}  // namespace game
