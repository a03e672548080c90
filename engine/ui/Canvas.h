#pragma once
// The root of a UI: the area of the screen its objects are laid out in, the scale they are drawn
// at, and their place in the draw order. UI is drawn after the 3D cameras, canvas by canvas:
// by camera depth (overlay canvases, which have no camera, above all), then sorting order, then
// hierarchy order, later canvases on top; inside a canvas later siblings draw on top.
//
// A canvas below another one (a nested canvas) belongs to the outer one's drawing unless it
// overrides sorting, which gives it its own place in the order (an overlay that lifts a few
// objects above a dimmed screen). Pointer input reaches a canvas's objects only through the hit
// tester (an IRaycaster component, normally a GraphicRaycaster) on the canvas's own object.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/NamedEnumField.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class IRaycaster;
class Scene;
class SceneRuntime;
class Screen;

enum class ECanvasRenderMode {
    /// Laid over the whole screen; no camera. Drawn above every camera's canvases.
    ScreenSpaceOverlay = 0,
    /// Laid over its camera's viewport and sorted with that camera's depth; the camera also
    /// reports where the pointer meets the canvas plane in world units.
    ScreenSpaceCamera = 1,
};

template <>
struct EnumNames<ECanvasRenderMode> {
    static constexpr std::array<std::pair<std::string_view, ECanvasRenderMode>, 2> Items{{
        {"ScreenSpaceOverlay", ECanvasRenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", ECanvasRenderMode::ScreenSpaceCamera},
    }};
};
template <>
struct FieldTraits<ECanvasRenderMode> : NamedEnumTraits<ECanvasRenderMode> {};

/// Where a canvas's drawing goes in the frame: compared by camera depth, sorting order, then
/// hierarchy order (scene, then sibling indices from the root), lower first.
struct CanvasSortKey {
    float CameraDepth = 0.0f;
    int SortingOrder = 0;
    std::vector<int> HierarchyPath;

    /// True when a draws before (under) b.
    static bool DrawsBefore(const CanvasSortKey& a, const CanvasSortKey& b);
};

class Canvas : public ComponentT<Canvas> {
public:
    static constexpr std::string_view TypeName = "Canvas";
    /// In files: renderMode, worldCamera, planeDistance, sortingOrder, overrideSorting,
    /// scaleFactor.
    static void Describe(TypeBuilder<Canvas>& t);

    ECanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(ECanvasRenderMode mode) { _renderMode = mode; }
    /// The camera of a ScreenSpaceCamera canvas (null draws it like an overlay).
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    /// Distance of the canvas plane in front of its camera, in world units (for hit positions).
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// A nested canvas that overrides sorting is drawn and sorted on its own.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// Canvas units to pixels for a root canvas without a CanvasScaler.
    void SetScaleFactor(float scale);

    /// True when no enabled canvas lies above this one.
    bool IsRootCanvas() const;
    /// The outermost enabled canvas of this one's hierarchy (this one for a root canvas).
    Canvas* RootCanvas() const;
    /// The canvas whose place in the draw order this one takes: itself when it is a root or
    /// overrides sorting, else the nearest such canvas above it.
    Canvas* SortingCanvas() const;
    /// The nearest enabled canvas on object or above it, or null.
    static Canvas* Find(const GameObject& object);

    /// Canvas units to pixels: the CanvasScaler's factor if the root has one, else scaleFactor.
    float ScaleFactor() const;
    /// The screen area the root canvas covers, in pixels from the bottom-left.
    Rect PixelRect() const;
    /// The root canvas's size in canvas units.
    Vector2 Size() const;
    /// The camera that pointer events on this canvas are reported with; null for overlays.
    Camera* EventCamera() const;
    /// Where a screen point meets the canvas: on the plane planeDistance in front of the camera
    /// in world units, or for an overlay the pixel point itself (z = 0).
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;
    /// This canvas's place in the draw order (of its sorting canvas).
    CanvasSortKey SortKey() const;
    /// The enabled hit tester on this canvas's object, or null: the canvas then takes no input.
    IRaycaster* Raycaster() const;
    /// The runtime's screen, or a default 540 x 960 one when no Screen service is set.
    const Screen& GetScreen() const;

    /// Lays out every object under this canvas now (it happens on every frame anyway).
    void UpdateLayout();
    /// The same for every canvas of the runtime's scenes.
    static void ForceUpdateCanvases(SceneRuntime& runtime);

protected:
    void Awake() override;

private:
    ECanvasRenderMode _renderMode = ECanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
};

/// Scene, then sibling indices from the scene root: the order objects are drawn and found in.
std::vector<int> HierarchyPath(const GameObject& object);
/// Every live scene of the runtime in load order, then the persistent one.
std::vector<Scene*> UiScenes(SceneRuntime& runtime);

}  // namespace engine
