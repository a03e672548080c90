#pragma once
// What the canvases draw this frame, in order: one batch per sorting canvas (a root canvas or a
// nested one that overrides sorting), sorted by CanvasSortKey, each holding its graphics in
// hierarchy order (later siblings on top) with their placement, their canvas groups' opacity and
// pointer blocking, and their clip. The renderer draws it and the GraphicRaycaster hit-tests it,
// so what is hit is exactly what is drawn. Gathering a canvas also writes every UI object's
// Transform from its layout.

#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic;
class SceneRuntime;

struct UiDrawItem {
    Graphic* Target = nullptr;
    /// The nearest canvas of the graphic: the one whose hit tester reports it.
    Canvas* OwnerCanvas = nullptr;
    Matrix4x4 LocalToWorld;
    /// The graphic's rectangle in its local space.
    Rect LocalRect;
    /// Opacity of the canvas groups above (and on) the graphic.
    float GroupAlpha = 1.0f;
    /// False when a canvas group above lets the pointer through.
    bool BlocksRaycasts = true;
    /// The clip of the RectMask2Ds above, in screen pixels, when Clipped.
    bool Clipped = false;
    Rect Clip;
    /// Position in its batch's draw order.
    int Depth = 0;
};

struct UiCanvasBatch {
    Canvas* SortingCanvas = nullptr;
    CanvasSortKey Key;
    std::vector<UiDrawItem> Items;
};

class UiDrawList {
public:
    /// Every sorting canvas of the runtime's scenes, in draw order (first drawn first).
    static std::vector<UiCanvasBatch> Collect(SceneRuntime& runtime);
    /// The drawing of one sorting canvas (see Canvas::SortingCanvas).
    static UiCanvasBatch CollectCanvas(Canvas& sortingCanvas);
};

}  // namespace engine
