/*
 * Measures a swipe from where the primary pointer is pressed to where it is released, and reports
 * it if Classify finds a direction. The press position is kept between frames, as the two events
 * arrive in different calls of Update.
 */
#include "game/gameplay/SwipeManager.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"

namespace game {

namespace {

// A unit swipe counts for an axis while its other coordinate stays inside this band.
constexpr float AxisBand = 0.5f;

bool InsideBand(float value) {
    return -AxisBand < value && value < AxisBand;
}

}  // namespace

std::optional<Swipe> SwipeManager::Classify(engine::Vector2 swipe, float minLength) {
    const float length = swipe.Magnitude();
    // A length equal to the minimum still counts. The zero test protects the division below when
    // minLength is zero or negative.
    if (length < minLength || length == 0.0f) {
        return std::nullopt;
    }
    const engine::Vector2 unit = swipe / length;
    // A swipe of (100, 300) has length 316 and unit (0.32, 0.95), so it is Up. For (200, 200) both
    // coordinates are 0.71, outside the band, and no case matches.
    if (unit.y > 0.0f && InsideBand(unit.x)) {
        return Swipe::Up;
    }
    if (unit.y < 0.0f && InsideBand(unit.x)) {
        return Swipe::Down;
    }
    if (InsideBand(unit.y) && unit.x < 0.0f) {
        return Swipe::Left;
    }
    if (InsideBand(unit.y) && unit.x > 0.0f) {
        return Swipe::Right;
    }
    return std::nullopt;
}

void SwipeManager::Update() {
    const engine::Input* input = GetGameObject().GetScene().Runtime().GetService<engine::Input>();
    if (input == nullptr) {
        throw std::logic_error("SwipeManager needs the runtime's Input service");
    }
    if (input->GetMouseButtonDown(0)) {
        _firstPressPos = input->PrimaryPointerPosition();
        return;
    }
    if (!input->GetMouseButtonUp(0)) {
        return;
    }
    _secondPressPos = input->PrimaryPointerPosition();
    _currentSwipe = _secondPressPos - _firstPressPos;
    const std::optional<Swipe> swipe = Classify(_currentSwipe, minSwipeLength);
    if (swipe && onSwipeDetected) {
        onSwipeDetected(*swipe);
    }
}

}  // namespace game
