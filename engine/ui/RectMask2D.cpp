/*
 * Computes the screen rectangle of a mask and combines the masks on an object and its ancestors
 * into one clip. FindClip walks up the parents, takes each enabled mask's ScreenRect and narrows
 * the result with Intersect.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the -10 is raised to a width of 0.
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

void RectMask2D::Awake() {
    RequireRectTransform(GetGameObject());
}

Rect RectMask2D::ScreenRect() const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    const auto corners = rect->GetWorldCorners();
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
    return {x0, y0, x1 - x0, y1 - y0};
}

// clip is written only when a mask is found, so on false it keeps the caller's value and must not
// be used.
bool RectMask2D::FindClip(const GameObject& object, Rect& clip) {
    bool clipped = false;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        if (mask == nullptr || !mask->IsEnabled()) {
            continue;
        }
        const Rect own = mask->ScreenRect();
        // The first mask replaces whatever clip held; later ones can only shrink it.
        clip = clipped ? Intersect(clip, own) : own;
        clipped = true;
    }
    return clipped;
}

}  // namespace engine
