#pragma once
// A keyed collection laid out in scene data ("views": [...]); when the component wakes it files
// every listed view under its Key.

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/UiUniqueCollection.h"

namespace game {

template <typename TKey, typename TView>
class UiUniqueStaticCollection
    : public engine::DerivedComponent<UiUniqueStaticCollection<TKey, TView>,
                                      UiCollectionBase<TView>>,
      public IUiUniqueStaticCollection<TKey, TView> {
public:
    static_assert(std::is_base_of_v<IUniqueView<TKey>, TView>,
                  "a keyed collection's view type implements IUniqueView of the key type");

    UiUniqueStaticCollection() = default;
    /// A copy lists the same views (re-pointed into a template copy) and files them when it wakes.
    UiUniqueStaticCollection(const UiUniqueStaticCollection& other)
        : engine::DerivedComponent<UiUniqueStaticCollection<TKey, TView>, UiCollectionBase<TView>>(
              other),
          _list(other._list) {}

    template <typename TBuilder>
    static void Describe(TBuilder& t) {
        t.Field("views", &UiUniqueStaticCollection::_list);
    }

    /// Adds a view laid out elsewhere, as the scene data would (before the component wakes).
    void Add(TView& view) { _list.emplace_back(&view); }

    int Count() const override { return static_cast<int>(_views.size()); }
    std::vector<TView*> Views() const override {
        std::vector<TView*> views;
        for (const auto& [key, view] : _views) {
            views.push_back(view);
        }
        return views;
    }

    /// The view under key; throws for an absent key.
    TView* operator[](const TKey& key) const override {
        const auto it = _views.find(key);
        if (it == _views.end()) {
            throw std::out_of_range(this->Owner() + " has no view under the key " +
                                    detail::DescribeKey(key));
        }
        return it->second;
    }
    bool Contains(const TKey& key) const override { return _views.contains(key); }

    void Remove(const TKey& key) override {
        TView* view = (*this)[key];
        _views.erase(key);
        std::erase_if(_list, [view](const engine::Ref<TView>& listed) { return listed == view; });
        view->Destroy();
    }

    void Clear() override {
        for (const auto& [key, view] : _views) {
            view->Destroy();
        }
        _views.clear();
        _list.clear();
    }

protected:
    void Awake() override {
        for (const engine::Ref<TView>& listed : _list) {
            TView* view = listed.Get();
            if (view == nullptr) {
                throw std::logic_error(this->Owner() +
                                       " lists a view that does not exist; fix its views list");
            }
            if (!_views.emplace(view->Key(), view).second) {
                throw std::invalid_argument(this->Owner() + " lists two views with the key " +
                                            detail::DescribeKey(view->Key()) +
                                            "; give every listed view its own key");
            }
        }
    }

private:
    std::vector<engine::Ref<TView>> _list;
    std::map<TKey, TView*> _views;
};

}  // namespace game
