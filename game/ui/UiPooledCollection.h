#pragma once
// A collection that parks the views it despawns and reuses them (the one parked longest first)
// instead of destroying them: lists that refill often keep their objects.

#include <deque>
#include <vector>

#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiCollectionBase.h"

namespace game {

template <typename TView>
class UiPooledCollectionBase : public UiCollectionBase<TView>,
                               public IUiPooledCollectionBase<TView> {
public:
    UiPooledCollectionBase() = default;
    UiPooledCollectionBase(const UiPooledCollectionBase& other) : UiCollectionBase<TView>(other) {}

    int Count() const override { return static_cast<int>(_views.size()); }
    /// The active views, in the order they were (re)created.
    std::vector<TView*> Views() const override { return _views; }
    auto begin() const { return _views.begin(); }
    auto end() const { return _views.end(); }
    /// The parked views, the one parked longest first.
    std::vector<TView*> Pool() const { return {_pool.begin(), _pool.end()}; }

    void Despawn(TView& view) override {
        const int index = IndexOfView(_views, view, this->Owner());
        _views.erase(_views.begin() + index);
        view.Hide();
        OnDespawn(view);
        _pool.push_back(&view);
    }

    /// Despawns every active view, first to last.
    void Clear() override {
        while (!_views.empty()) {
            Despawn(*_views.front());
        }
    }

protected:
    /// Runs after a view was hidden and before it is parked.
    virtual void OnDespawn(TView& view) { static_cast<void>(view); }

    template <typename... TParams>
    TView& CreateView(const TParams&... values) {
        TView* view = nullptr;
        if (!_pool.empty()) {
            view = _pool.front();
            _pool.pop_front();
        } else {
            view = &this->InstantiateView();
        }
        this->Parametrize(*view, values...);
        this->OnCreated(*view);
        _views.push_back(view);
        return *view;
    }

private:
    std::vector<TView*> _views;
    std::deque<TView*> _pool;
};

template <typename TView, typename... TParams>
class UiPooledCollection : public engine::DerivedComponent<UiPooledCollection<TView, TParams...>,
                                                           UiPooledCollectionBase<TView>>,
                           public IUiFactory<TView, TParams...> {
public:
    TView& Create(TParams... values) override { return this->CreateView(values...); }
};

}  // namespace game
