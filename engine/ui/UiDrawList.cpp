/*
 * Turns the UI hierarchy into sorted batches of draw items. Collect finds the sorting canvases,
 * has CollectCanvas gather each one and orders the results. CollectCanvas works out what the
 * canvas inherits from the objects above it and starts a CanvasWalker, whose Visit and
 * WalkChildren call each other down the tree. The WalkState is passed on by value, so a group,
 * mask or canvas affects its own branch and leaves its siblings alone. A nested canvas that sorts
 * on its own is left out of the outer walk and gets its own batch.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

// What a node hands down to its children while a canvas is gathered.
struct WalkState {
    // The nearest enabled canvas so far, which is not necessarily the one being sorted.
    Canvas* Owner = nullptr;
    // Unset for the sorting canvas itself, which WalkRoot places; Visit fills in both before going
    // on to the children.
    Matrix4x4 ParentWorld;
    Rect ParentRect;
    float Alpha = 1.0f;
    bool Blocks = true;
    // Clip has a meaning just while this is true.
    bool Clipped = false;
    Rect Clip;
};

class CanvasWalker {
public:
    explicit CanvasWalker(UiCanvasBatch& batch) : _batch(batch) {}

    void WalkRoot(const GameObject& object, RectTransform& rect, const WalkState& above) {
        WalkState state = above;
        // The sorting canvas's own placement comes from its rectangle (a root canvas: from the
        // screen), the rest from the walk.
        const Matrix4x4 world = rect.LocalToWorldMatrix();
        Visit(object, rect, world, rect.GetRect(), state);
    }

    void WalkChildren(const GameObject& object, const WalkState& state) {
        // Child order is draw order. Skipping an inactive child skips its whole branch.
        for (int i = 0; i < object.ChildCount(); ++i) {
            const GameObject& child = object.Child(i);
            if (!child.ActiveInHierarchy()) {
                continue;
            }
            RectTransform* rect = detail::FindComponent<RectTransform>(child);
            if (rect == nullptr) {
                // A canvas may carry its own camera among its children; that is no UI object.
                if (detail::FindComponent<Camera>(child) != nullptr) {
                    continue;
                }
                // The path is part of the key, so each such object is reported once and not on
                // every frame.
                Log::Once(ELogLevel::Warning, "UiDrawList.NoRect." + child.Path(),
                          "[UI] \"" + child.Path() +
                              "\" lies under a canvas without a RectTransform; it and its "
                              "children are not drawn. Give UI objects a RectTransform.");
                continue;
            }
            const Canvas* nested = detail::FindComponent<Canvas>(child);
            // A nested canvas that is disabled or does not override sorting is walked like any
            // other object and its graphics join this batch.
            if (nested != nullptr && nested->IsEnabled() && nested->OverrideSorting()) {
                // Drawn and sorted on its own; its placement still follows this parent.
                rect->LocalMatrixIn(state.ParentRect);
                continue;
            }
            // The parent's matrix goes on the left, so the local placement applies first: a child
            // at x 10 under a parent scaled by 2 and moved by 100 ends at 120.
            const Matrix4x4 world = state.ParentWorld * rect->LocalMatrixIn(state.ParentRect);
            Visit(child, *rect, world, rect->RectIn(state.ParentRect), state);
        }
    }

private:
    void Visit(const GameObject& object, RectTransform&, const Matrix4x4& world, const Rect& rect,
               WalkState state) {
        // One pass over the components: this runs for every UI object on every frame.
        bool masked = false;
        // Marks where this object's own items begin, so the second loop can complete them without
        // touching earlier ones.
        const std::size_t firstItem = _batch.Items.size();
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            if (auto* canvas = detail::ComponentCast<Canvas>(c)) {
                state.Owner = canvas->IsEnabled() ? canvas : state.Owner;
            } else if (const auto* group = detail::ComponentCast<CanvasGroup>(c)) {
                if (group->IsEnabled()) {
                    // Opacities multiply: 0.5 from above and 0.4 here give 0.2, or 0.4 when this
                    // group ignores its parents. Blocking follows the same pattern, where one
                    // group that lets the pointer through is enough.
                    state.Alpha =
                        group->IgnoreParentGroups() ? group->Alpha() : state.Alpha * group->Alpha();
                    state.Blocks = group->IgnoreParentGroups()
                                       ? group->BlocksRaycasts()
                                       : state.Blocks && group->BlocksRaycasts();
                }
            } else if (auto* graphic = detail::ComponentCast<Graphic>(c)) {
                if (graphic->IsActiveAndEnabled()) {
                    UiDrawItem item;
                    item.Target = graphic;
                    item.LocalToWorld = world;
                    item.LocalRect = rect;
                    _batch.Items.push_back(item);
                }
            } else if (const auto* mask = detail::ComponentCast<RectMask2D>(c)) {
                masked = masked || mask->IsEnabled();
            }
        }
        // Groups and canvases on the object count for its own graphics, wherever they are listed.
        for (std::size_t i = firstItem; i < _batch.Items.size(); ++i) {
            UiDrawItem& item = _batch.Items[i];
            item.OwnerCanvas = state.Owner;
            item.GroupAlpha = state.Alpha;
            item.BlocksRaycasts = state.Blocks;
            item.Clipped = state.Clipped;
            item.Clip = state.Clip;
            // The index runs over the whole batch, so depth keeps rising from object to object.
            item.Depth = static_cast<int>(i);
        }
        // Applied after the object's own items are filled in, so a mask clips its children and not
        // its own graphics. Nested masks narrow the clip: x 0 to 100 with x 60 to 160 leaves 60 to
        // 100.
        if (masked) {
            const Rect own = ScreenBounds(world, rect);
            state.Clip = state.Clipped ? Intersect(state.Clip, own) : own;
            state.Clipped = true;
        }
        state.ParentWorld = world;
        state.ParentRect = rect;
        WalkChildren(object, state);
    }

    // Gives the upright box around the four transformed corners. A rotated mask therefore clips to
    // more than its shape: a square of 100 turned by 45 degrees gives a box about 141 wide.
    static Rect ScreenBounds(const Matrix4x4& world, const Rect& rect) {
        const Vector3 corners[4] = {world.MultiplyPoint3x4({rect.x, rect.y, 0.0f}),
                                    world.MultiplyPoint3x4({rect.x, rect.YMax(), 0.0f}),
                                    world.MultiplyPoint3x4({rect.XMax(), rect.YMax(), 0.0f}),
                                    world.MultiplyPoint3x4({rect.XMax(), rect.y, 0.0f})};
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

    UiCanvasBatch& _batch;
};

}  // namespace

UiCanvasBatch UiDrawList::CollectCanvas(Canvas& sortingCanvas) {
    UiCanvasBatch batch;
    batch.SortingCanvas = &sortingCanvas;
    batch.Key = sortingCanvas.SortKey();
    GameObject& object = sortingCanvas.GetGameObject();
    RectTransform* rect = object.GetComponent<RectTransform>();
    // The batch still carries its canvas and key, so it can be sorted although it has no items.
    if (rect == nullptr || !object.ActiveInHierarchy()) {
        return batch;
    }
    // What lies above a nested canvas still fades, unblocks and clips it.
    WalkState above;
    above.Owner = &sortingCanvas;
    // The walk starts at the canvas and would miss its ancestors' groups and masks. A root canvas
    // has no parent and keeps the defaults: full opacity, blocking, no clip.
    if (const GameObject* parent = object.Parent()) {
        above.Alpha = CanvasGroup::EffectiveAlpha(*parent);
        above.Blocks = CanvasGroup::AllowsRaycasts(*parent);
        above.Clipped = RectMask2D::FindClip(*parent, above.Clip);
    }
    CanvasWalker(batch).WalkRoot(object, *rect, above);
    return batch;
}

std::vector<UiCanvasBatch> UiDrawList::Collect(SceneRuntime& runtime) {
    std::vector<Canvas*> sorting;
    for (Scene* scene : UiScenes(runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](const GameObject& o) {
                for (const auto& c : o.Components()) {
                    Canvas* canvas = detail::ComponentCast<Canvas>(c.get());
                    // A canvas that sorts under another one is left out here, since its graphics
                    // are gathered with that canvas and would otherwise appear twice.
                    if (canvas != nullptr && canvas->IsActiveAndEnabled() &&
                        canvas->SortingCanvas() == canvas) {
                        sorting.push_back(canvas);
                    }
                }
                return true;
            });
        }
    }
    std::vector<UiCanvasBatch> batches;
    batches.reserve(sorting.size());
    for (Canvas* canvas : sorting) {
        batches.push_back(CollectCanvas(*canvas));
    }
    // Stable, so canvases with equal keys keep the order in which they were found: by scene, then
    // root object, then hierarchy.
    std::stable_sort(batches.begin(), batches.end(),
                     [](const UiCanvasBatch& a, const UiCanvasBatch& b) {
                         return CanvasSortKey::DrawsBefore(a.Key, b.Key);
                     });
    return batches;
}

}  // namespace engine
