/*
 * Pairs a map for lookup by key with a vector of keys that records creation order. CreateView adds
 * to both, Remove and Clear take from both, and Views walks the vector and looks each key up in
 * the map. The two must therefore always hold the same keys.
 */
#pragma once
// A keyed collection that remembers insertion order: it enumerates its views in the order they
// were created, and asking for an absent key gives null instead of failing.

#include <map>
#include <stdexcept>
#include <vector>

#include "game/ui/UiUniqueCollection.h"

namespace game {

template <typename TKey, typename TView>
class UiUniqueOrderedCollectionBase : public UiCollectionBase<TView>,
                                      public IUiUniqueCollectionBase<TKey, TView> {
public:
    static_assert(std::is_base_of_v<IUniqueView<TKey>, TView>,
                  "a keyed collection's view type implements IUniqueView of the key type");

    UiUniqueOrderedCollectionBase() = default;
    // Only the base part is copied, so a copy starts with no views instead of sharing pointers to
    // the original's.
    UiUniqueOrderedCollectionBase(const UiUniqueOrderedCollectionBase& other)
        : UiCollectionBase<TView>(other) {}

    int Count() const override { return static_cast<int>(_order.size()); }
    /// The views in the order they were created.
    std::vector<TView*> Views() const override {
        std::vector<TView*> views;
        for (const TKey& key : _order) {
            // Creating "b" and then "a" yields b, a here, although the map itself sorts them a, b.
            views.push_back(_views.at(key));
        }
        return views;
    }

    /// The view under key, or null.
    TView* operator[](const TKey& key) const override {
        const auto it = _views.find(key);
        return it != _views.end() ? it->second : nullptr;
    }
    bool Contains(const TKey& key) const override { return _views.contains(key); }

    void Remove(const TKey& key) override {
        const auto it = _views.find(key);
        if (it == _views.end()) {
            throw std::out_of_range(this->Owner() + " has no view under the key " +
                                    detail::DescribeKey(key));
        }
        TView* view = it->second;
        _views.erase(it);
        // The key's place is given up too: removing "b" from b, a and creating it again yields a,
        // b.
        std::erase(_order, key);
        view->Destroy();
    }

    void Clear() override {
        // Destruction follows key order, not creation order.
        for (const auto& [key, view] : _views) {
            view->Destroy();
        }
        _views.clear();
        _order.clear();
    }

protected:
    template <typename... TParams>
    TView& CreateView(const TKey& key, const TParams&... values) {
        TView& view = this->InstantiateView();
        try {
            this->Parametrize(view, key, values...);
            // The view is filed under the key it reports after Parametrize, which may differ from
            // the argument, so the duplicate check has to wait until then.
            const TKey filed = view.Key();
            if (_views.contains(filed)) {
                throw std::invalid_argument(this->Owner() + " already holds a view under the key " +
                                            detail::DescribeKey(filed) +
                                            "; every view of a keyed collection needs its own key");
            }
            // Runs before filing, so the collection does not yet contain the view during this
            // hook.
            this->OnCreated(view);
            _views.emplace(filed, &view);
            _order.push_back(filed);
        } catch (...) {
            // The view was already instantiated, so a duplicate key or a throwing hook must
            // destroy it before the error is passed on.
            view.Destroy();
            throw;
        }
        return view;
    }

private:
    std::map<TKey, TView*> _views;
    std::vector<TKey> _order;
};

template <typename TKey, typename TView, typename... TParams>
class UiUniqueOrderedCollection
    : public engine::DerivedComponent<UiUniqueOrderedCollection<TKey, TView, TParams...>,
                                      UiUniqueOrderedCollectionBase<TKey, TView>>,
      public IUiFactory<TView, TKey, TParams...> {
public:
    static_assert(sizeof...(TParams) <= 6, "keyed collections take a key and 0 to 6 values");

    // With one int parameter, Create("a", 5) reaches Parametrize as the view, "a" and 5.
    TView& Create(TKey key, TParams... values) override { return this->CreateView(key, values...); }
};

}  // namespace game
