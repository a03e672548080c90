#pragma once
// The 2D layout of a UI object: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent's size), a pivot, an anchored position and a size delta.
//
// How it relates to the object's Transform: the RectTransform owns the layout and computes
// everything on demand from its parent's rectangle, so a rect read right after its parent or the
// screen changed is already right; no layout pass is needed first. It writes the pivot's place
// into the Transform's local position whenever it computes it (and the canvases refresh every
// UI object once a frame), so Transform::Position of a UI object is also right. Rotation and
// scale stay the Transform's own: set them there.
//
// UI world space is screen pixels: a root canvas sits on the screen's (or its camera's viewport)
// area, scaled by its scale factor, so world corners and world positions of UI objects are
// pixels from the bottom-left corner of the screen.

#include <array>
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

enum class ERectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public ComponentT<RectTransform> {
public:
    static constexpr std::string_view TypeName = "RectTransform";
    /// In files: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta (each [x, y]).
    static void Describe(TypeBuilder<RectTransform>& t);

    /// The parent-relative corners the rectangle is anchored to, as fractions of the parent's
    /// size: (0, 0) bottom-left, (1, 1) top-right. Equal anchors pin a point; apart, they stretch.
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point the rectangle is placed, rotated and scaled by, as a fraction of its own size.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    /// Where the pivot sits relative to the anchors' reference point, in the parent's units.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    /// The size added to the span of the anchors: the size itself for pinned anchors.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    /// The lower-left corner's offset from the lower-left anchor, in the parent's units.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    /// Makes the rectangle size units long on the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(ERectAxis axis, float size);
    /// Stretches the rectangle over its parent's whole area (anchors 0..1, no offsets).
    void StretchToParent();

    /// The rectangle in its own local space (the pivot at the origin), in canvas units.
    Rect GetRect() const;
    /// The rectangle of the parent this one is laid out in; empty for a layout root.
    Rect ParentRect() const;
    /// The parent's RectTransform, or null at a layout root.
    RectTransform* ParentRectTransform() const;
    /// The pivot's place in the parent's local space (what the Transform's local position holds).
    Vector2 LocalPivotPosition() const;

    /// Local space to UI world space (screen pixels for screen-space canvases).
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    /// The world rotation, for directions (navigation); the product of the local rotations.
    Quaternion WorldRotation() const;
    Vector3 TransformPoint(Vector3 local) const {
        return LocalToWorldMatrix().MultiplyPoint3x4(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(world);
    }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space (screen pixels for screen-space canvases).
    std::array<Vector3, 4> GetWorldCorners() const;

    /// Writes the pivot's place into the Transform, here and below (canvases do it every frame).
    void ApplyLayout();

    /// The rectangle (pivot at the origin) when laid out in parentRect (the parent's local rect).
    Rect RectIn(const Rect& parentRect) const;
    /// Where the pivot sits in the parent's local space when laid out in parentRect.
    Vector2 PivotPositionIn(const Rect& parentRect) const;
    /// Local space to the parent's local space when laid out in parentRect; writes the
    /// Transform's local position on the way.
    Matrix4x4 LocalMatrixIn(const Rect& parentRect) const;

protected:
    void Awake() override { ApplyLayout(); }

private:
    // The layout of the root canvas on this object, if it drives this rectangle.
    Canvas* DrivingCanvas() const;
    void WriteTransform();
    void ApplyChildren(const Rect& own) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
};

/// The object's RectTransform, added first if it has none (UI components need one).
RectTransform& RequireRectTransform(GameObject& object);

}  // namespace engine
