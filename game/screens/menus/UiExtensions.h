#pragma once
// Static UI operations shared by the screens: panel slide-ins and slide-outs, bounds of one
// rectangle seen from another, scrolling a list so an item sits in the middle, and asking the
// player a yes/no question through the question pop-up.

#include <functional>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/Tween.h"

namespace kit::tween {
class TweenManager;
}

namespace game {

/// An axis-aligned box by centre and size (what bounds conversions hand back).
struct UiBox {
    engine::Vector3 Center;
    engine::Vector3 Size;

    engine::Vector3 Min() const { return Center - Size * 0.5f; }
    engine::Vector3 Max() const { return Center + Size * 0.5f; }
    /// Grows the box just enough to hold point.
    void Encapsulate(engine::Vector3 point);
    bool operator==(const UiBox&) const = default;
};

struct UiExtensions {
    /// How far off-screen (canvas units, either side) a panel waits before it slides in.
    static constexpr float SideOffset = 3000.0f;

    /// Hands the question (title, answer callback) to the question pop-up, then opens it on the
    /// Local layer. The callback gets true for yes, false for no.
    static void OpenQuestionPopUp(kit::signals::SignalBus& signalBus, const std::string& title,
                                  std::function<void(bool)> action);

    /// Puts the panel at anchored x = side * SideOffset (y stays) and slides it to x = 0 over
    /// duration seconds with the default ease. Uses the scene runtime's TweenManager; without
    /// one the panel lands at 0 at once and the handle is empty.
    static kit::tween::Tween TweenToCenter(engine::RectTransform& panel, float duration, int side);
    static kit::tween::Tween TweenToCenter(kit::tween::TweenManager& tweens,
                                           engine::RectTransform& panel, float duration, int side);

    /// Slides the panel from where it is to anchored x = side * SideOffset over duration seconds.
    static kit::tween::Tween TweenToSide(engine::RectTransform& panel, float duration, int side);
    static kit::tween::Tween TweenToSide(kit::tween::TweenManager& tweens,
                                         engine::RectTransform& panel, float duration, int side);

    /// The box, in target's local space, that holds source's four world corners; an empty box at
    /// the origin when source is missing.
    static UiBox TransformBoundsTo(const engine::RectTransform* source,
                                   const engine::RectTransform& target);

    /// A distance in viewport units as a change of the scroll view's normalised position on the
    /// axis. Content as large as the viewport cannot scroll: the change is then 0.
    static float NormalizeScrollDistance(const engine::ScrollRect& scroll, engine::ERectAxis axis,
                                         float distance);

    /// Scrolls so that target's centre comes to the viewport's centre on the axis, over duration
    /// seconds (clamped to the content's ends).
    static kit::tween::Tween ScrollToCenter(engine::ScrollRect& scroll,
                                            const engine::RectTransform& target, float duration,
                                            engine::ERectAxis axis);
    static kit::tween::Tween ScrollToCenter(kit::tween::TweenManager& tweens,
                                            engine::ScrollRect& scroll,
                                            const engine::RectTransform& target, float duration,
                                            engine::ERectAxis axis);
};

}  // namespace game
