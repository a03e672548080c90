/*
 * Turns touch movement into swipe reports by comparing a finger's newest position with a stored
 * start. Update feeds the touch phases into the two position fields, and DetectSwipe classifies
 * them, calls OnSwipe and moves the start forward. Here fingerUpPosition is the start of the
 * movement and fingerDownPosition its newest point.
 */
#include "game/gameplay/SwipeDetector.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace game {

std::optional<ESwipeDirection> SwipeDetector::Classify(engine::Vector2 down, engine::Vector2 up,
                                                       float minDistance) {
    const float dy = down.y - up.y;
    const float dx = down.x - up.x;
    // Strictly more than the minimum on at least one axis is needed. With a minimum of 20, a move
    // from (100, 100) to (130, 110) gives dx = 30 and dy = 10, hence Right; a move of exactly 20
    // gives none.
    if (!(std::fabs(dy) > minDistance) && !(std::fabs(dx) > minDistance)) {
        return std::nullopt;
    }
    if (std::fabs(dy) > std::fabs(dx)) {
        return dy > 0.0f ? ESwipeDirection::Up : ESwipeDirection::Down;
    }
    return dx > 0.0f ? ESwipeDirection::Right : ESwipeDirection::Left;
}

void SwipeDetector::Update() {
    const engine::Input* input = GetGameObject().GetScene().Runtime().GetService<engine::Input>();
    if (input == nullptr) {
        throw std::logic_error("SwipeDetector needs the runtime's Input service");
    }
    for (int i = 0; i < input->TouchCount(); ++i) {
        const engine::Touch touch = input->GetTouch(i);
        if (touch.Phase == engine::ETouchPhase::Began) {
            fingerUpPosition = touch.Position;
            fingerDownPosition = touch.Position;
        }
        if (!detectSwipeOnlyAfterRelease && touch.Phase == engine::ETouchPhase::Moved) {
            fingerDownPosition = touch.Position;
            DetectSwipe();
        }
        if (touch.Phase == engine::ETouchPhase::Ended) {
            fingerDownPosition = touch.Position;
            DetectSwipe();
        }
    }
}

void SwipeDetector::DetectSwipe() {
    const std::optional<ESwipeDirection> direction =
        Classify(fingerDownPosition, fingerUpPosition, minDistanceForSwipe);
    // A movement that is too short leaves the start alone, so small steps add up: 15 pixels and
    // then 10 more the same way pass a minimum of 20.
    if (!direction) {
        return;
    }
    OnSwipe(SwipeData{fingerDownPosition, fingerUpPosition, *direction});
    fingerUpPosition = fingerDownPosition;
}

}  // namespace game
