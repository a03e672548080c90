#pragma once
// A list of views laid out in scene data ("Views": ["Panel/Icon1", "Panel/Icon2"]) rather than
// created. Clear only forgets the views; they stay on screen.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiCollectionBase.h"

namespace game {

template <typename TView>
class UiStaticCollection
    : public engine::DerivedComponent<UiStaticCollection<TView>, UiCollectionBase<TView>>,
      public IUiStaticCollection<TView> {
public:
    template <typename TBuilder>
    static void Describe(TBuilder& t) {
        UiCollectionBase<TView>::Describe(t);
        t.Field("Views", &UiStaticCollection::_views);
    }

    /// Adds a view laid out elsewhere, as the scene data would.
    void Add(TView& view) { _views.emplace_back(&view); }

    int Count() const override { return static_cast<int>(_views.size()); }
    std::vector<TView*> Views() const override {
        std::vector<TView*> views;
        for (const engine::Ref<TView>& view : _views) {
            views.push_back(view.Get());
        }
        return views;
    }

    TView& operator[](int index) const override { return *At(index); }

    void Remove(TView& view) override { RemoveAt(IndexOfView(Views(), view, this->Owner())); }

    void RemoveAt(int index) override {
        TView* view = _views.at(CheckIndex(index)).Get();
        _views.erase(_views.begin() + index);
        if (view != nullptr) {
            view->Destroy();
        }
    }

    /// Forgets every view without destroying any.
    void Clear() override { _views.clear(); }

private:
    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range(this->Owner() + ": index " + std::to_string(index) +
                                    " is outside its " + std::to_string(Count()) + " views");
        }
        return static_cast<std::size_t>(index);
    }

    TView* At(int index) const {
        TView* view = _views[CheckIndex(index)].Get();
        if (view == nullptr) {
            throw std::logic_error(this->Owner() + ": view " + std::to_string(index) +
                                   " was destroyed behind its back; remove views through it");
        }
        return view;
    }

    std::vector<engine::Ref<TView>> _views;
};

}  // namespace game
