#pragma once
// The standard hit tester of a canvas: every graphic of the canvas that is a raycast target,
// under the pointer, not clipped away by a RectMask2D and not in a canvas group that lets the
// pointer through, front (drawn last) first. Graphics of nested canvases belong to those
// canvases' own hit testers. Derive from it to filter its hits:
//
//   void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override {
//       GraphicRaycaster::Raycast(e, results);
//       std::erase_if(results, [&](const RaycastResult& r) { return !Allowed(r); });
//   }

#include <string_view>
#include <vector>

#include "engine/ui/DerivedComponent.h"
#include "engine/ui/IRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public DerivedComponent<GraphicRaycaster, Component>, public IRaycaster {
public:
    static constexpr std::string_view TypeName = "GraphicRaycaster";
    /// In files: ignoreReversedGraphics.
    static void Describe(TypeBuilder<GraphicRaycaster>& t) { DescribeGraphicRaycaster(t); }
    template <typename D>
    static void DescribeGraphicRaycaster(TypeBuilder<D>& t) {
        t.Field("ignoreReversedGraphics", &GraphicRaycaster::_ignoreReversedGraphics);
    }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;

    /// Skips graphics turned to face away from the screen.
    bool IgnoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversedGraphics = value; }
    /// The canvas on this object, or null.
    Canvas* GetCanvas() const;

private:
    bool _ignoreReversedGraphics = true;
};

}  // namespace engine
