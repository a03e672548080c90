/*
 * Tracks created views as plain pointers in one vector, which sets both index and enumeration
 * order. CreateView builds a view through the base class and appends it; removal drops the pointer
 * and calls Destroy, which takes effect at the end of the frame.
 */
#pragma once
// A collection that keeps its views in creation order and destroys what it removes.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/UiCollectionBase.h"

namespace game {

template <typename TView>
class UiListCollectionBase : public UiCollectionBase<TView>, public IUiListCollectionBase<TView> {
public:
    UiListCollectionBase() = default;
    // The new list starts empty, because the views stay with other, which destroys them.
    UiListCollectionBase(const UiListCollectionBase& other) : UiCollectionBase<TView>(other) {}

    int Count() const override { return static_cast<int>(_views.size()); }
    // Returns a copy, so a caller can remove views while looping over it; begin() and end() walk
    // the live vector.
    std::vector<TView*> Views() const override { return _views; }
    auto begin() const { return _views.begin(); }
    auto end() const { return _views.end(); }

    TView& operator[](int index) const override { return *_views.at(CheckIndex(index)); }

    void Remove(TView& view) override { RemoveAt(IndexOfView(_views, view, this->Owner())); }

    void RemoveAt(int index) override {
        // Fetched before the erase, which shifts later views down: removing index 1 of A, B, C
        // leaves C there.
        TView* view = _views.at(CheckIndex(index));
        _views.erase(_views.begin() + index);
        view->Destroy();
    }

    /// Destroys every view, then forgets them all.
    void Clear() override {
        for (TView* view : _views) {
            view->Destroy();
        }
        _views.clear();
    }

protected:
    /// Instantiates, parametrizes, places and shows a view, then appends it.
    template <typename... TParams>
    TView& CreateView(const TParams&... values) {
        TView& view = this->InstantiateView();
        this->Parametrize(view, values...);
        this->OnCreated(view);
        // Appended last, so Count() excludes the view while Parametrize and OnCreated run.
        _views.push_back(&view);
        return view;
    }

    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(this->Owner() + ": index " + std::to_string(index) +
                                    " is outside its " + std::to_string(Count()) + " views");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<TView*> _views;
};

}  // namespace game
