/*
 * Finds where on the screen a named UI object lies, for input scripts that aim at objects by name.
 * ScreenCentreOf visits the UI scenes, drops matches that no canvas draws or whose centre is
 * outside their canvas, and keeps the one drawn last, which is on top. For wraps that search in a
 * callable.
 */
#include "engine/ui/UiLocator.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

// The canvas that draws object, or null when none does: the walk that draws a canvas stops at
// the first object without a RectTransform.
Canvas* DrawingCanvas(const GameObject& object) {
    // The RectTransform is checked before the canvas at each level, so a result also means that
    // the object itself has one.
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (detail::FindComponent<RectTransform>(*o) == nullptr) {
            return nullptr;
        }
        if (Canvas* canvas = detail::FindComponent<Canvas>(*o);
            canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

struct Candidate {
    Vector2 Centre;
    CanvasSortKey CanvasKey;
    std::vector<int> Path;
};

// Inside one sorting canvas objects draw in hierarchy order, a parent before its children,
// which is the order of their sibling-index paths.
bool DrawsBefore(const Candidate& a, const Candidate& b) {
    // Neither key drawing before the other means they rank equal, and the paths decide: {0, 2}
    // comes before {0, 2, 1}, and that before {0, 3}.
    if (CanvasSortKey::DrawsBefore(a.CanvasKey, b.CanvasKey)) {
        return true;
    }
    if (CanvasSortKey::DrawsBefore(b.CanvasKey, a.CanvasKey)) {
        return false;
    }
    return a.Path < b.Path;
}

bool Contains(const Rect& area, Vector2 p) {
    return p.x >= area.x && p.y >= area.y && p.x <= area.XMax() && p.y <= area.YMax();
}

}  // namespace

std::optional<Vector2> UiLocator::ScreenCentreOf(SceneRuntime& runtime, std::string_view name) {
    std::optional<Candidate> top;
    for (Scene* scene : UiScenes(runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](const GameObject& o) {
                if (o.Name() != name) {
                    return true;
                }
                const Canvas* canvas = DrawingCanvas(o);
                if (canvas == nullptr) {
                    return true;
                }
                const RectTransform& rect = *detail::FindComponent<RectTransform>(o);
                const Vector3 world = rect.TransformPoint(Vector3(rect.GetRect().Center(), 0.0f));
                Candidate c{RectTransformUtility::WorldToScreenPoint(world), canvas->SortKey(),
                            HierarchyPath(o)};
                // On a full tie the later match replaces the earlier one.
                if (Contains(canvas->PixelRect(), c.Centre) && (!top || !DrawsBefore(c, *top))) {
                    top = std::move(c);
                }
                return true;
            });
        }
    }
    if (!top) {
        return std::nullopt;
    }
    return top->Centre;
}

InputScript::TargetLocator UiLocator::For(SceneRuntime& runtime) {
    // Holds the runtime by reference, so the runtime must outlive the locator. Each call searches
    // afresh and sees the current layout.
    return [&runtime](std::string_view name) { return ScreenCentreOf(runtime, name); };
}

}  // namespace engine
