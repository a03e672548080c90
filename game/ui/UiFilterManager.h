#pragma once
// A thin holder of the scope's input filter, for code that should not know the canvas: the
// scope registers the canvas's CustomGraphicRaycaster as IUiFilter, the manager passes through.

#include <vector>

#include "game/ui/IUiFilter.h"
#include "kit/di/Deps.h"

namespace game {

class UiFilterManager {
public:
    using Inject = kit::di::Deps<IUiFilter&>;

    explicit UiFilterManager(IUiFilter& filter) : _filter(filter) {}

    /// Adds ids to the objects allowed to take pointer input.
    void SetFilter(const std::vector<int>& ids) { _filter.SetFilter(ids); }
    /// Allows every object again.
    void DropFilter() { _filter.DropFilter(); }

private:
    IUiFilter& _filter;
};

}  // namespace game
