/*
 * Moves panels and scroll views with tweens, and converts rectangles between local spaces to work
 * out how far to scroll. The tween operations come in pairs: one overload looks up the scene's
 * TweenManager and forwards to the other, which takes the manager as an argument. ScrollToCenter
 * measures its target with TransformBoundsTo and turns the distance into a normalised change with
 * NormalizeScrollDistance, so both must work in the viewport's local space. The question pop-up is
 * separate and goes through the signal bus.
 */
#include "game/screens/menus/UiExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/SignalQuestionChoice.h"
#include "game/ui/SignalExtensions.h"
#include "kit/tween/TweenManager.h"

namespace game {

namespace {

// Looks the service up anew on each call, so the component must sit on an object in a scene with a
// runtime. The result may be null, and callers have to test it; operation names the caller in the
// warning.
kit::tween::TweenManager* TweensOf(const engine::Component& component, const char* operation) {
    kit::tween::TweenManager* tweens =
        component.GetGameObject().GetScene().Runtime().GetService<kit::tween::TweenManager>();
    if (tweens == nullptr) {
        engine::Log::Once(engine::ELogLevel::Warning, operation,
                          std::string("[UiExtensions] ") + operation +
                              ": the scene runtime has no TweenManager service, so the move "
                              "happens at once");
    }
    return tweens;
}

// Any axis value other than Vertical reads x.
float OnAxis(engine::Vector3 v, engine::ERectAxis axis) {
    return axis == engine::ERectAxis::Vertical ? v.y : v.x;
}
float OnAxis(engine::Vector2 v, engine::ERectAxis axis) {
    return axis == engine::ERectAxis::Vertical ? v.y : v.x;
}

engine::Vector2 SizeOf(const engine::Rect& rect) {
    return {rect.width, rect.height};
}

float NormalizedOn(const engine::ScrollRect& scroll, engine::ERectAxis axis) {
    return axis == engine::ERectAxis::Vertical ? scroll.VerticalNormalizedPosition()
                                               : scroll.HorizontalNormalizedPosition();
}

}  // namespace

// Works on corners, since growing one side moves both the centre and the size. A box centred at x
// = 0 with size 2 spans -1 to 1; adding x = 3 makes it span -1 to 3, so Center.x becomes 1 and
// Size.x 4. A point already inside changes nothing beyond rounding.
void UiBox::Encapsulate(engine::Vector3 point) {
    const engine::Vector3 min = Min();
    const engine::Vector3 max = Max();
    const engine::Vector3 newMin{std::min(min.x, point.x), std::min(min.y, point.y),
                                 std::min(min.z, point.z)};
    const engine::Vector3 newMax{std::max(max.x, point.x), std::max(max.y, point.y),
                                 std::max(max.z, point.z)};
    Center = (newMin + newMax) * 0.5f;
    Size = newMax - newMin;
}

void UiExtensions::OpenQuestionPopUp(kit::signals::SignalBus& signalBus, const std::string& title,
                                     std::function<void(bool)> action) {
    // The question is fired before the request for the window that shows it; keep this order. The
    // title is copied into the signal, while the callback is moved and must not be used here
    // afterwards.
    signalBus.Fire(SignalQuestionChoice(title, std::move(action)));
    SignalExtensions::OpenWindow<ConsentWindow>(signalBus, EWindowLayer::Local);
}

kit::tween::Tween UiExtensions::TweenToCenter(engine::RectTransform& panel, float duration,
                                              int side) {
    if (kit::tween::TweenManager* tweens = TweensOf(panel, "TweenToCenter")) {
        return TweenToCenter(*tweens, panel, duration, side);
    }
    // The end position is 0 whichever side was asked for, so side plays no part here.
    panel.SetAnchoredPosition({0.0f, panel.AnchoredPosition().y});
    return {};
}

kit::tween::Tween UiExtensions::TweenToCenter(kit::tween::TweenManager& tweens,
                                              engine::RectTransform& panel, float duration,
                                              int side) {
    // The tween below is given only its end value, so the panel must stand at the start first.
    // Side 1 starts it at x = 3000, side -1 at x = -3000, and side 0 already at the centre.
    panel.SetAnchoredPosition({static_cast<float>(side) * SideOffset, panel.AnchoredPosition().y});
    return engine::DOAnchorPosX(tweens, panel, 0.0f, duration);
}

kit::tween::Tween UiExtensions::TweenToSide(engine::RectTransform& panel, float duration,
                                            int side) {
    if (kit::tween::TweenManager* tweens = TweensOf(panel, "TweenToSide")) {
        return TweenToSide(*tweens, panel, duration, side);
    }
    panel.SetAnchoredPosition({static_cast<float>(side) * SideOffset, panel.AnchoredPosition().y});
    return {};
}

kit::tween::Tween UiExtensions::TweenToSide(kit::tween::TweenManager& tweens,
                                            engine::RectTransform& panel, float duration,
                                            int side) {
    // Side names where the panel leaves to, not where it came from: a panel brought in with side 1
    // and sent out with -1 crosses the screen and ends at x = -3000.
    return engine::DOAnchorPosX(tweens, panel, static_cast<float>(side) * SideOffset, duration);
}

UiBox UiExtensions::TransformBoundsTo(const engine::RectTransform* source,
                                      const engine::RectTransform& target) {
    if (source == nullptr) {
        return {};
    }
    // Shared scratch space: bounds are asked for while scrolling, every frame of a drag.
    static std::array<engine::Vector3, 4> corners;
    corners = source->GetWorldCorners();
    // World space is the common ground: source gives its corners there, and this matrix takes them
    // into target's space.
    const engine::Matrix4x4 toTarget = target.WorldToLocalMatrix();
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Vector3 min{inf, inf, inf};
    // Starting from inverted infinities lets the first corner replace both limits, so no corner
    // needs special handling. All four are needed because a rotated source can have its extremes
    // at any of them.
    engine::Vector3 max = -min;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 p = toTarget.MultiplyPoint3x4(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    // A box of zero size at the lowest corner, grown to the highest, spans exactly min to max.
    UiBox box{min, {}};
    box.Encapsulate(max);
    return box;
}

float UiExtensions::NormalizeScrollDistance(const engine::ScrollRect& scroll,
                                            engine::ERectAxis axis, float distance) {
    const engine::RectTransform& viewport = scroll.ViewRect();
    const float viewportSize = OnAxis(SizeOf(viewport.GetRect()), axis);
    const UiBox content = TransformBoundsTo(scroll.Content(), viewport);
    // The range is the length of content that does not fit in the viewport. Content of 1000 in a
    // viewport of 400 leaves 600, so a distance of 150 becomes 150 / 600 = 0.25.
    const float range = OnAxis(content.Size, axis) - viewportSize;
    // Content that fits the viewport exactly has nowhere to go; any distance is no scroll.
    if (std::abs(range) < 1e-4f) {
        return 0.0f;
    }
    return distance / range;
}

kit::tween::Tween UiExtensions::ScrollToCenter(engine::ScrollRect& scroll,
                                               const engine::RectTransform& target, float duration,
                                               engine::ERectAxis axis) {
    if (kit::tween::TweenManager* tweens = TweensOf(scroll, "ScrollToCenter")) {
        return ScrollToCenter(*tweens, scroll, target, duration, axis);
    }
    return {};
}

kit::tween::Tween UiExtensions::ScrollToCenter(kit::tween::TweenManager& tweens,
                                               engine::ScrollRect& scroll,
                                               const engine::RectTransform& target, float duration,
                                               engine::ERectAxis axis) {
    const engine::RectTransform& viewport = scroll.ViewRect();
    const UiBox targetBox = TransformBoundsTo(&target, viewport);
    // Positive when the target's centre has the smaller coordinate. With the viewport's centre at
    // y = 0 and the target's at y = -150, the offset is 150.
    const float offset = OnAxis(viewport.GetRect().Center(), axis) - OnAxis(targetBox.Center, axis);
    // With a scroll range of 600, that offset is a change of 0.25, so a position of 1 goes to
    // 0.75. A target at y = 60 would ask for 1 + 0.1, which the clamp holds at 1, so an item near
    // an end may stop short of the middle.
    const float position = engine::Mathf::Clamp01(NormalizedOn(scroll, axis) -
                                                  NormalizeScrollDistance(scroll, axis, offset));
    if (axis == engine::ERectAxis::Vertical) {
        return engine::DOVerticalNormalizedPos(tweens, scroll, position, duration);
    }
    return engine::DOHorizontalNormalizedPos(tweens, scroll, position, duration);
}

}  // namespace game
