#pragma once
// Keyed collections: each view is filed under its own Key (IUniqueView), which its Parametrize
// sets from the creation key. Two views with one key are a caller error.
//
//     UiUniqueCollection<std::string, FriendView, int> friends;
//     friends.Create("ann", 12);   // FriendView::Parametrize("ann", 12), filed under Key()
//     friends["ann"].Highlight();

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/DerivedComponent.h"
#include "game/ui/IUniqueView.h"
#include "game/ui/UiCollectionBase.h"

namespace game {

namespace detail {

template <typename TKey>
std::string DescribeKey(const TKey& key) {
    if constexpr (requires(std::ostream & out) { out << key; }) {
        std::ostringstream out;
        out << key;
        return "\"" + out.str() + "\"";
    } else {
        return "(a key that cannot be printed)";
    }
}

}  // namespace detail

template <typename TKey, typename TView>
class UiUniqueCollectionBase : public UiCollectionBase<TView>,
                               public IUiUniqueCollectionBase<TKey, TView> {
public:
    static_assert(std::is_base_of_v<IUniqueView<TKey>, TView>,
                  "a keyed collection's view type implements IUniqueView of the key type");

    UiUniqueCollectionBase() = default;
    UiUniqueCollectionBase(const UiUniqueCollectionBase& other) : UiCollectionBase<TView>(other) {}

    int Count() const override { return static_cast<int>(_views.size()); }
    /// The views in key order.
    std::vector<TView*> Views() const override {
        std::vector<TView*> views;
        for (const auto& [key, view] : _views) {
            views.push_back(view);
        }
        return views;
    }

    /// The view under key; throws for an absent key.
    TView* operator[](const TKey& key) const override { return &Get(key); }
    TView& Get(const TKey& key) const {
        const auto it = _views.find(key);
        if (it == _views.end()) {
            throw std::out_of_range(this->Owner() + " has no view under the key " +
                                    detail::DescribeKey(key));
        }
        return *it->second;
    }
    bool Contains(const TKey& key) const override { return _views.contains(key); }

    void Remove(const TKey& key) override {
        TView& view = Get(key);
        _views.erase(key);
        view.Destroy();
    }

    /// Destroys every view, then forgets them all.
    void Clear() override {
        for (const auto& [key, view] : _views) {
            view->Destroy();
        }
        _views.clear();
    }

protected:
    template <typename... TParams>
    TView& CreateView(const TKey& key, const TParams&... values) {
        TView& view = this->InstantiateView();
        try {
            this->Parametrize(view, key, values...);
            const TKey filed = view.Key();
            if (_views.contains(filed)) {
                throw std::invalid_argument(this->Owner() + " already holds a view under the key " +
                                            detail::DescribeKey(filed) +
                                            "; every view of a keyed collection needs its own key");
            }
            this->OnCreated(view);
            _views.emplace(filed, &view);
        } catch (...) {
            view.Destroy();
            throw;
        }
        return view;
    }

private:
    std::map<TKey, TView*> _views;
};

/// Created with a key and 0 to 6 more values, all passed to Parametrize.
template <typename TKey, typename TView, typename... TParams>
class UiUniqueCollection
    : public engine::DerivedComponent<UiUniqueCollection<TKey, TView, TParams...>,
                                      UiUniqueCollectionBase<TKey, TView>>,
      public IUiFactory<TView, TKey, TParams...> {
public:
    static_assert(sizeof...(TParams) <= 6, "keyed collections take a key and 0 to 6 values");

    TView& Create(TKey key, TParams... values) override { return this->CreateView(key, values...); }
};

}  // namespace game
