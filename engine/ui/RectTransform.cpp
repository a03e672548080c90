/*
 * Computes UI rectangles from anchors, pivot, anchored position and size delta, and writes the
 * resulting positions into the ordinary Transform. Rectangles and matrices are not cached: GetRect
 * and LocalToWorldMatrix recurse up through the parents until they reach an enabled root canvas,
 * which takes its size from the screen area, or an object whose parent has no RectTransform.
 * Setters store their value and rewrite this object's Transform; ApplyLayout also carries the
 * layout down to the children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Returns a reference so that SetSizeWithCurrentAnchors can assign to a single axis.
float& On(Vector2& v, ERectAxis axis) {
    return axis == ERectAxis::Horizontal ? v.x : v.y;
}

float On(const Vector2& v, ERectAxis axis) {
    return axis == ERectAxis::Horizontal ? v.x : v.y;
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::_anchorMin);
    t.Field("anchorMax", &RectTransform::_anchorMax);
    t.Field("pivot", &RectTransform::_pivot);
    t.Field("anchoredPosition", &RectTransform::_anchoredPosition);
    t.Field("sizeDelta", &RectTransform::_sizeDelta);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    WriteTransform();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    WriteTransform();
}

// Sets both anchors before the one write, so no position is computed from a half-changed pair.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    WriteTransform();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    WriteTransform();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    WriteTransform();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    WriteTransform();
}

// The minimum corner relative to the lower anchor: position 0, size delta 100 and pivot 0.5 give
// -50.
Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Scale(_sizeDelta, _pivot);
}

// Moves the minimum edge and keeps the maximum one. With pivot 0.5, position 0 and size delta 100
// the offsets are -50 and 50; setting -30 is a change of 20, so size becomes 80 and position 10,
// giving -30 and 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Scale(change, Vector2::One() - _pivot);
    WriteTransform();
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Scale(_sizeDelta, Vector2::One() - _pivot);
}

// The mirror case: from the same start, setting 70 makes size 120 and position 10, so the minimum
// stays at -50.
void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Scale(change, _pivot);
    WriteTransform();
}

void RectTransform::SetSizeWithCurrentAnchors(ERectAxis axis, float size) {
    const Rect parent = ParentRect();
    const Vector2 parentSize{parent.width, parent.height};
    // The anchors already supply part of the size, so only the rest is stored: for 300 in a parent
    // 400 wide with anchors 0.25 and 0.75, 300 - 200 = 100.
    On(_sizeDelta, axis) =
        size - On(parentSize, axis) * (On(_anchorMax, axis) - On(_anchorMin, axis));
    WriteTransform();
}

void RectTransform::StretchToParent() {
    _anchorMin = Vector2::Zero();
    _anchorMax = Vector2::One();
    _anchoredPosition = Vector2::Zero();
    _sizeDelta = Vector2::Zero();
    WriteTransform();
}

// The result is relative to the pivot, which is its origin. A parent 400 wide, anchors 0 and 1,
// size delta -20 and pivot 0.5 give a width of 380 starting at -190.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size =
        Scale({parentRect.width, parentRect.height}, _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotPositionIn(const Rect& parentRect) const {
    // The pivot also picks the reference point between the anchors. With anchors 0 and 1, pivot
    // 0.25, a parent from -200 with width 400 and anchored position 10, x is -200 + 100 + 10 =
    // -90.
    const Vector2 anchorPoint = _anchorMin + Scale(_anchorMax - _anchorMin, _pivot);
    return Vector2{parentRect.x, parentRect.y} +
           Scale(anchorPoint, {parentRect.width, parentRect.height}) + _anchoredPosition;
}

// Although const, this writes the computed position to the Transform; ApplyChildren calls it for
// that effect alone.
Matrix4x4 RectTransform::LocalMatrixIn(const Rect& parentRect) const {
    Transform& t = GetTransform();
    // Layout decides x and y only; z stays as set on the Transform.
    const Vector3 local{PivotPositionIn(parentRect), t.LocalPosition().z};
    if (!(t.LocalPosition() == local)) {
        t.SetLocalPosition(local);
    }
    return Matrix4x4::TRS(local, t.LocalRotation(), t.LocalScale());
}

// The canvas on this very object, and only while it is enabled and a root; its size and placement
// then override the anchors.
Canvas* RectTransform::DrivingCanvas() const {
    if (!HasGameObject()) {
        return nullptr;
    }
    Canvas* canvas = detail::FindComponent<Canvas>(GetGameObject());
    return canvas != nullptr && canvas->IsEnabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

// Looks at the direct parent only, so a plain object in between ends the chain of rectangles.
RectTransform* RectTransform::ParentRectTransform() const {
    if (!HasGameObject() || GetGameObject().Parent() == nullptr) {
        return nullptr;
    }
    return detail::FindComponent<RectTransform>(*GetGameObject().Parent());
}

// An object driven by a canvas, or without a parent RectTransform, has an empty parent rectangle,
// so anchors add nothing to its size.
Rect RectTransform::ParentRect() const {
    if (DrivingCanvas() != nullptr) {
        return {};
    }
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const Vector2 size = canvas->Size();
        return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    }
    return RectIn(ParentRect());
}

Vector2 RectTransform::LocalPivotPosition() const {
    return PivotPositionIn(ParentRect());
}

// Also brings the Transforms of this object and the RectTransforms above it up to date, since each
// level's matrix is built by a call that writes its position.
Matrix4x4 RectTransform::LocalToWorldMatrix() const {
    if (!HasGameObject()) {
        return Matrix4x4::Identity();
    }
    if (const Canvas* canvas = DrivingCanvas()) {
        // A root canvas covers its pixel area at its scale: canvas units times the scale are
        // pixels, so UI world space is screen space.
        const Rect area = canvas->PixelRect();
        const float s = canvas->ScaleFactor();
        // The pivot's place in the pixel area: for 1920 x 1080 at 0, 0 with pivot 0.5 it is (960,
        // 540).
        const Vector3 origin{area.x + _pivot.x * area.width, area.y + _pivot.y * area.height, 0.0f};
        Transform& t = GetTransform();
        if (!(t.Position() == origin)) {
            t.SetPosition(origin);
        }
        t.SetRotation(Quaternion::Identity());
        // Divides out the parent's scale so that the world scale comes out as s: with s = 2 under
        // a parent scaled 0.5, the local scale is 4.
        const Vector3 parentScale =
            t.Parent() != nullptr ? t.Parent()->LossyScale() : Vector3::One();
        t.SetLocalScale({s / parentScale.x, s / parentScale.y, 1.0f / parentScale.z});
        return Matrix4x4::TRS(origin, Quaternion::Identity(), {s, s, 1.0f});
    }
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->LocalToWorldMatrix() * LocalMatrixIn(parent->GetRect());
    }
    // Under a plain parent, its ordinary Transform places the object, and the empty rectangle
    // leaves the anchored position as the local x and y.
    const Transform* parentTransform = GetTransform().Parent();
    const Matrix4x4 parentWorld =
        parentTransform != nullptr
            ? Matrix4x4::TRS(parentTransform->Position(), parentTransform->Rotation(),
                             parentTransform->LossyScale())
            : Matrix4x4::Identity();
    return parentWorld * LocalMatrixIn(Rect{});
}

// Combines rotations up the same chain as LocalToWorldMatrix but writes nothing; a driving canvas
// counts as unrotated.
Quaternion RectTransform::WorldRotation() const {
    if (!HasGameObject() || DrivingCanvas() != nullptr) {
        return Quaternion::Identity();
    }
    const Quaternion local = GetTransform().LocalRotation();
    if (const RectTransform* parent = ParentRectTransform()) {
        return parent->WorldRotation() * local;
    }
    const Transform* parentTransform = GetTransform().Parent();
    return parentTransform != nullptr ? parentTransform->Rotation() * local : local;
}

// The order runs around the rectangle from its minimum corner, first along y; GetWorldCorners
// keeps it.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Matrix4x4 m = LocalToWorldMatrix();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = m.MultiplyPoint3x4(c);
    }
    return corners;
}

// The matrix is thrown away; the call is made for the Transform writes it causes. Before the
// component is on an object, setters merely store their values.
void RectTransform::WriteTransform() {
    if (HasGameObject()) {
        LocalToWorldMatrix();
    }
}

// Needed after a size change for the children's Transforms to follow at once, since the setters do
// not go down the tree.
void RectTransform::ApplyLayout() {
    if (!HasGameObject()) {
        return;
    }
    // Own position first, then the children against the rectangle it settled on.
    WriteTransform();
    ApplyChildren(GetRect());
}

// Hands each rectangle down instead of having every child recompute its ancestors. A child without
// a RectTransform is skipped together with everything below it.
void RectTransform::ApplyChildren(const Rect& own) const {
    const GameObject& object = GetGameObject();
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (const RectTransform* child = detail::FindComponent<RectTransform>(object.Child(i))) {
            child->LocalMatrixIn(own);
            child->ApplyChildren(child->RectIn(own));
        }
    }
}

// Safe to call repeatedly: an existing component is returned unchanged, so its layout values
// survive.
RectTransform& RequireRectTransform(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
