#pragma once
// The canvas hit tester with an input filter: the standard graphic hit test, after which the
// filter empties the hits (BlockAll) or keeps only the listed objects. Put it on a canvas in
// place of the GraphicRaycaster:
//   "CustomGraphicRaycaster": {"ignoreReversedGraphics": true}

#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/DerivedComponent.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/ui/IUiFilter.h"

namespace game {

class CustomGraphicRaycaster
    : public engine::DerivedComponent<CustomGraphicRaycaster, engine::GraphicRaycaster>,
      public IUiFilter {
public:
    static constexpr std::string_view TypeName = "CustomGraphicRaycaster";
    static void Describe(engine::TypeBuilder<CustomGraphicRaycaster>& t) {
        engine::GraphicRaycaster::DescribeGraphicRaycaster(t);
    }

    CustomGraphicRaycaster() = default;

    /// The standard hit test, then the filter over the whole result list: the list is shared by
    /// every hit tester of the frame, and the filter speaks for the pass as a whole.
    void Raycast(const engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& results) override;

    bool BlockAll() const override { return _blockAll; }
    void SetBlockAll(bool value) override { _blockAll = value; }
    void SetFilter(const std::vector<int>& ids) override;
    void SetFilter(std::span<const int> ids) override;
    void DropFilter() override { _filter.clear(); }
    const std::vector<int>& Filter() const { return _filter; }

    /// Applies the filter to hits found by the standard test (what Raycast does after it).
    void ApplyFilter(std::vector<engine::RaycastResult>& results) const;

private:
    std::vector<int> _filter;
    bool _blockAll = false;
};

}  // namespace game
