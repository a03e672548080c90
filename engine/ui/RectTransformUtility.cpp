/*
 * Maps screen points into a rectangle's local plane and rewrites layout values so that a layout is
 * transposed or mirrored. The containment test relies on the point conversion and then compares
 * within the same local space. Both flips handle the children first through ForChildren, then
 * change the rectangle itself through its setters.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

Vector2 Transposed(Vector2 v) {
    return {v.y, v.x};
}

float& On(Vector2& v, ERectAxis axis) {
    return axis == ERectAxis::Horizontal ? v.x : v.y;
}

// Visits direct children only. A child without a RectTransform is skipped, and since the flips
// recurse through this helper, everything below such a child is left alone too.
template <typename Fn>
void ForChildren(RectTransform& rect, Fn&& fn) {
    const GameObject& object = rect.GetGameObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (RectTransform* child = object.Child(i).GetComponent<RectTransform>()) {
            fn(*child);
        }
    }
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              Vector2& localPoint) {
    // The rectangle's plane is its local z = 0; the screen looks along world +Z.
    const Matrix4x4 toWorld = rect.LocalToWorldMatrix();
    const Matrix4x4 toLocal = toWorld.Inverse();
    const Vector3 origin = toLocal.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.0f});
    const Vector3 along = toLocal.MultiplyVector(Vector3::Forward());
    // The line of sight runs parallel to the plane here, so the division below would blow up. A
    // point already lying in the plane still maps to itself.
    if (std::fabs(along.z) < 1e-6f) {
        if (std::fabs(origin.z) > 1e-4f) {
            return false;
        }
        localPoint = origin.XY();
        return true;
    }
    // Solves origin.z + t * along.z = 0. With origin.z = 4 and along.z = 2, t is -2; a negative t
    // is fine, as the plane may lie on either side of the screen.
    const float t = -origin.z / along.z;
    localPoint = (origin + along * t).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        return false;
    }
    const Rect r = rect.GetRect();
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

void RectTransformUtility::FlipLayoutAxes(RectTransform& rect, bool keepPositioning,
                                          bool recursive) {
    if (recursive) {
        // Children pass false for keepPositioning whatever the caller chose, since their placement
        // must turn with the parent's layout.
        ForChildren(rect, [](RectTransform& child) { FlipLayoutAxes(child, false, true); });
    }
    rect.SetPivot(Transposed(rect.Pivot()));
    rect.SetSizeDelta(Transposed(rect.SizeDelta()));
    if (keepPositioning) {
        return;
    }
    rect.SetAnchoredPosition(Transposed(rect.AnchoredPosition()));
    rect.SetAnchors(Transposed(rect.AnchorMin()), Transposed(rect.AnchorMax()));
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform& rect, ERectAxis axis,
                                            bool keepPositioning, bool recursive) {
    if (recursive) {
        ForChildren(rect,
                    [axis](RectTransform& child) { FlipLayoutOnAxis(child, axis, false, true); });
    }
    Vector2 pivot = rect.Pivot();
    On(pivot, axis) = 1.0f - On(pivot, axis);
    rect.SetPivot(pivot);
    if (keepPositioning) {
        return;
    }
    Vector2 position = rect.AnchoredPosition();
    On(position, axis) = -On(position, axis);
    rect.SetAnchoredPosition(position);
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    // The old minimum is saved because the next line overwrites it. Mirroring also swaps the two
    // roles: anchors 0.1 and 0.4 become 0.6 and 0.9, so min stays below max.
    const float oldMin = On(min, axis);
    On(min, axis) = 1.0f - On(max, axis);
    On(max, axis) = 1.0f - oldMin;
    rect.SetAnchors(min, max);
}

}  // namespace engine
