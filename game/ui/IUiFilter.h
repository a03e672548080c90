#pragma once
// Restricts which UI objects can take pointer input: nothing at all (BlockAll), or only the
// objects whose identity numbers (UiElementView::Id) are in the filter.

#include <span>
#include <vector>

namespace game {

class IUiFilter {
public:
    virtual ~IUiFilter() = default;
    virtual bool BlockAll() const = 0;
    /// While true, nothing under any pointer takes input through this filter.
    virtual void SetBlockAll(bool value) = 0;
    /// Adds ids to the allowed objects (the earlier ones stay allowed).
    virtual void SetFilter(const std::vector<int>& ids) = 0;
    virtual void SetFilter(std::span<const int> ids) = 0;
    /// Allows every object again.
    virtual void DropFilter() = 0;
};

}  // namespace game
