#pragma once
// Conversions between screen points and UI rectangles, and layout flips. UI world space is
// screen pixels (see RectTransform.h), so a screen point is a world point with z = 0.

#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransformUtility {
public:
    /// The screen point in rect's local space (canvas units, pivot at the origin). False when the
    /// rectangle is turned edge-on to the screen and no point maps.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    /// Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    /// Where a UI world point lies on the screen (the identity for screen-space canvases).
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return worldPoint.XY(); }
    /// Swaps the x and y of pivot and size (and, without keepPositioning, of the anchors and
    /// the anchored position), on rect and, when recursive, below it (children always fully).
    static void FlipLayoutAxes(RectTransform& rect, bool keepPositioning, bool recursive);
    /// Mirrors the pivot (and, without keepPositioning, the anchors and anchored position) on
    /// one axis, on rect and, when recursive, below it.
    static void FlipLayoutOnAxis(RectTransform& rect, ERectAxis axis, bool keepPositioning,
                                 bool recursive);
};

}  // namespace engine
