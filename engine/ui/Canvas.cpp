/*
 * Answers where a canvas sits, how large it is and when it draws, by walking up the parents on
 * each call instead of caching the result. Area, scale and event camera are taken from the
 * outermost enabled canvas, so nested canvases share its values. The sort key combines that root's
 * camera depth with the order and path of the nearest canvas that sorts on its own. Only enabled
 * canvases count as ancestors, so switching one off hands these roles to another without further
 * bookkeeping.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

// Two overlays both have infinite depth, compare equal there and go on to the sorting order. Paths
// compare lexicographically, with a prefix first: {0, 1} draws before {0, 1, 2}, so a parent
// canvas lies under its child.
bool CanvasSortKey::DrawsBefore(const CanvasSortKey& a, const CanvasSortKey& b) {
    if (a.CameraDepth != b.CameraDepth) {
        return a.CameraDepth < b.CameraDepth;
    }
    if (a.SortingOrder != b.SortingOrder) {
        return a.SortingOrder < b.SortingOrder;
    }
    return a.HierarchyPath < b.HierarchyPath;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::_renderMode);
    t.Field("worldCamera", &Canvas::_worldCamera);
    t.Field("planeDistance", &Canvas::_planeDistance);
    t.Field("sortingOrder", &Canvas::_sortingOrder);
    t.Field("overrideSorting", &Canvas::_overrideSorting);
    t.Field("scaleFactor", &Canvas::_scaleFactor);
}

void Canvas::Awake() {
    // The negated comparison also rejects NaN, which a test for <= 0 would let through. Fields
    // filled through Describe bypass SetScaleFactor, hence the check here.
    if (!(_scaleFactor > 0.0f)) {
        throw std::invalid_argument("The canvas on \"" + GetGameObject().Path() +
                                    "\" has a scale factor of " + std::to_string(_scaleFactor) +
                                    "; it must be positive (1 draws a unit as a pixel).");
    }
    RequireRectTransform(GetGameObject());
}

void Canvas::SetScaleFactor(float scale) {
    if (!(scale > 0.0f)) {
        throw std::invalid_argument("A canvas scale factor must be positive; got " +
                                    std::to_string(scale) + ".");
    }
    _scaleFactor = scale;
}

Canvas* Canvas::Find(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (Canvas* c = detail::FindComponent<Canvas>(*o); c != nullptr && c->IsEnabled()) {
            return c;
        }
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    if (!HasGameObject()) {
        return true;
    }
    const GameObject* parent = GetGameObject().Parent();
    // The search starts at the parent, so the canvas never finds itself, and its own enabled state
    // plays no part in the answer.
    return parent == nullptr || Find(*parent) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (!HasGameObject()) {
        return root;
    }
    // The walk goes on to the top instead of stopping at the first hit: each enabled canvas found
    // replaces the previous one, which leaves the outermost.
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = detail::FindComponent<Canvas>(*o); c != nullptr && c->IsEnabled()) {
            root = c;
        }
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const {
    if (_overrideSorting || IsRootCanvas()) {
        return const_cast<Canvas*>(this);
    }
    for (const GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        Canvas* c = detail::FindComponent<Canvas>(*o);
        // The root test ends the search at the outermost enabled canvas. For root A, nested B and
        // nested C without overrides, C skips B and takes A's place; if B overrides sorting, C
        // takes B's.
        if (c != nullptr && c->IsEnabled() && (c->_overrideSorting || c->IsRootCanvas())) {
            return c;
        }
    }
    return const_cast<Canvas*>(this);
}

const Screen& Canvas::GetScreen() const {
    // Static because a reference to it is returned and must outlive the call.
    static const Screen fallback;
    if (HasGameObject()) {
        if (const Screen* screen = GetGameObject().GetScene().Runtime().GetService<Screen>()) {
            return *screen;
        }
    }
    Log::Once(ELogLevel::Warning, "Canvas.NoScreen",
              "[Canvas] No Screen service is set on the scene runtime; laying out for 540x960. "
              "Attach a Renderer (Renderer::Attach) or set a Screen service with the real size.");
    return fallback;
}

Rect Canvas::PixelRect() const {
    const Canvas* root = RootCanvas();
    if (root != this) {
        return root->PixelRect();
    }
    // An overlay, or a camera canvas whose camera is missing or inactive, has no event camera and
    // covers the whole screen instead.
    if (const Camera* camera = EventCamera()) {
        return camera->PixelRect();
    }
    const Screen& screen = GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root != this) {
        return root->ScaleFactor();
    }
    if (HasGameObject()) {
        // An enabled scaler on the root's own object takes precedence over _scaleFactor; scalers
        // on nested canvases are not consulted.
        if (const CanvasScaler* scaler = detail::FindComponent<CanvasScaler>(GetGameObject());
            scaler != nullptr && scaler->IsEnabled()) {
            const Rect area = PixelRect();
            return scaler->ComputeScaleFactor({area.width, area.height});
        }
    }
    return _scaleFactor;
}

// An overlay root with a default CanvasScaler on a 540 x 960 screen gets the factor 540 / 1080 =
// 0.5, so its size is 1080 x 1920 units.
Vector2 Canvas::Size() const {
    const Rect area = PixelRect();
    const float s = ScaleFactor();
    return {area.width / s, area.height / s};
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->_renderMode != ECanvasRenderMode::ScreenSpaceCamera) {
        return nullptr;
    }
    Camera* camera = root->_worldCamera.Get();
    return camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screenPoint) const {
    if (const Camera* camera = EventCamera()) {
        return camera->ScreenToWorldPoint(
            {screenPoint.x, screenPoint.y, RootCanvas()->_planeDistance});
    }
    return {screenPoint.x, screenPoint.y, 0.0f};
}

CanvasSortKey Canvas::SortKey() const {
    const Canvas* sorting = SortingCanvas();
    const Camera* camera = EventCamera();
    CanvasSortKey key;
    // Infinity sorts after every finite camera depth, which puts canvases without a usable camera
    // on top.
    key.CameraDepth = camera != nullptr ? camera->Depth() : std::numeric_limits<float>::infinity();
    key.SortingOrder = sorting->_sortingOrder;
    if (sorting->HasGameObject()) {
        key.HierarchyPath = HierarchyPath(sorting->GetGameObject());
    }
    return key;
}

IRaycaster* Canvas::Raycaster() const {
    if (!HasGameObject()) {
        return nullptr;
    }
    for (const auto& c : GetGameObject().Components()) {
        // IRaycaster is an interface rather than a component type, so each component is cast to
        // it. The first active one wins.
        if (auto* raycaster = dynamic_cast<IRaycaster*>(c.get());
            raycaster != nullptr && c->IsActiveAndEnabled()) {
            return raycaster;
        }
    }
    return nullptr;
}

void Canvas::UpdateLayout() {
    if (HasGameObject()) {
        if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
            rect->ApplyLayout();
        }
    }
}

void Canvas::ForceUpdateCanvases(SceneRuntime& runtime) {
    for (Scene* scene : UiScenes(runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [](const GameObject& o) {
                Canvas* canvas = detail::FindComponent<Canvas>(o);
                // Nested canvases are skipped because laying out their root already covers them.
                if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
                    canvas->UpdateLayout();
                }
                return true;
            });
        }
    }
}

std::vector<Scene*> UiScenes(SceneRuntime& runtime) {
    std::vector<Scene*> scenes = runtime.Scenes();
    // Being last gives the persistent scene the highest index in HierarchyPath, so its canvases
    // win ties over those of other scenes.
    scenes.push_back(&runtime.PersistentScene());
    return scenes;
}

std::vector<int> HierarchyPath(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        path.push_back(o->GetTransform().GetSiblingIndex());
    }
    SceneRuntime& runtime = object.GetScene().Runtime();
    const std::vector<Scene*> scenes = UiScenes(runtime);
    const auto it = std::find(scenes.begin(), scenes.end(), &object.GetScene());
    // The path is collected from leaf to root, so the scene index goes in last and the reversal
    // brings it to the front. The second child of the first root in the first scene collects 1, 0,
    // 0 and yields {0, 0, 1}. A scene that is not listed gets -1 and sorts before the others.
    path.push_back(it != scenes.end() ? static_cast<int>(it - scenes.begin()) : -1);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace engine
