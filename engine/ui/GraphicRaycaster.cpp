/*
 * Turns a pointer position into a list of hits on one canvas. Raycast collects the canvas's draw
 * items, walks them from last drawn to first, and filters each by owner, flags, clip and shape
 * before appending a result. The shape test maps the pointer into the graphic's own plane, so
 * rotated graphics are hit where they are drawn.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// The graphic's bounding box on the screen: a cheap test that rules out most graphics.
bool InsideBounds(const UiDrawItem& item, Vector2 p) {
    // All four corners are transformed because a rotation can make any of them the outermost.
    const Matrix4x4& m = item.LocalToWorld;
    const Rect& r = item.LocalRect;
    const Vector3 corners[4] = {
        m.MultiplyPoint3x4({r.x, r.y, 0.0f}), m.MultiplyPoint3x4({r.x, r.YMax(), 0.0f}),
        m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}), m.MultiplyPoint3x4({r.XMax(), r.y, 0.0f})};
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// Tests against LocalRect rather than asking Graphic::ContainsScreenPoint, so an override of that
// method does not affect these hits.
bool Inside(const UiDrawItem& item, Vector2 screenPoint) {
    if (!InsideBounds(item, screenPoint)) {
        return false;
    }
    // UI world space is screen pixels; the graphic's plane is its local z = 0.
    const Matrix4x4 toLocal = item.LocalToWorld.Inverse();
    // The pointer becomes a ray along world z, taken into local space as a start point and a
    // direction.
    const Vector3 origin = toLocal.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.0f});
    const Vector3 along = toLocal.MultiplyVector(Vector3::Forward());
    // The ray is parallel to the graphic's plane; dividing by along.z below would blow up.
    if (std::fabs(along.z) < 1e-6f) {
        return false;  // edge-on to the screen
    }
    // Moves along the ray to local z = 0: with origin.z = 4 and along.z = -2 the factor is 2, and
    // 4 + 2 * -2 = 0.
    const Vector3 local = origin + along * (-origin.z / along.z);
    const Rect& r = item.LocalRect;
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

// Only the sign of z matters, so scale does not disturb it; a half turn about the vertical axis
// makes it negative.
bool FacesAway(const UiDrawItem& item) {
    return item.LocalToWorld.MultiplyVector(Vector3::Forward()).z < 0.0f;
}

}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const {
    return HasGameObject() ? GetGameObject().GetComponent<Canvas>() : nullptr;
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->EventCamera() : nullptr;
}

// Only appends, so hits already in results from other hit testers are kept.
void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const Vector2 point = eventData.Position;
    const Rect area = canvas->PixelRect();
    if (point.x < area.x || point.y < area.y || point.x > area.XMax() || point.y > area.YMax()) {
        return;  // outside the camera's viewport (or the screen)
    }
    // Collected from the sorting canvas, whose batch can hold items of more than one canvas; the
    // OwnerCanvas check below keeps this canvas's own.
    const UiCanvasBatch batch = UiDrawList::CollectCanvas(*canvas->SortingCanvas());
    const CanvasSortKey key = canvas->SortKey();
    const Camera* camera = canvas->EventCamera();
    const Vector3 world = canvas->ScreenToWorldPoint(point);
    // Computed once and shared by all hits of this call, so Depth is what tells them apart.
    const float distance =
        camera != nullptr ? Vector3::Distance(camera->GetTransform().Position(), world) : 0.0f;
    // Reverse draw order puts the frontmost hit first.
    for (auto it = batch.Items.rbegin(); it != batch.Items.rend(); ++it) {
        const UiDrawItem& item = *it;
        const Graphic& graphic = *item.Target;
        if (item.OwnerCanvas != canvas || !graphic.RaycastTarget() || !item.BlocksRaycasts) {
            continue;
        }
        // Clip is meaningful only when Clipped is set. It is in screen pixels, so the pointer is
        // tested without conversion.
        if (item.Clipped && !item.Clip.Contains(point)) {
            continue;
        }
        if (!Inside(item, point) || (_ignoreReversedGraphics && FacesAway(item))) {
            continue;
        }
        RaycastResult hit;
        hit.GameObject = &graphic.GetGameObject();
        hit.Module = this;
        hit.Distance = distance;
        hit.Depth = item.Depth;
        hit.SortingCameraDepth = key.CameraDepth;
        hit.SortingOrder = key.SortingOrder;
        hit.CanvasPath = key.HierarchyPath;
        hit.ScreenPosition = point;
        hit.WorldPosition = world;
        // The normal points back towards the camera; without a camera a fixed backward direction
        // stands in.
        hit.WorldNormal = camera != nullptr ? -camera->GetTransform().Forward() : Vector3::Back();
        results.push_back(std::move(hit));
    }
}

}  // namespace engine
