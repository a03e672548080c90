#pragma once
// A list of views created with TParams (0 to 7 values) and kept in creation order:
//
//     UiListCollection<ScoreRowView, std::string, int> rows;   // in scene data or code
//     rows.Create("Ann", 1200);                                // ScoreRowView::Parametrize
//
// A scene type of its own (for files) derives through engine::DerivedComponent<MyList,
// UiListCollection<...>>.

#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiListCollectionBase.h"

namespace game {

template <typename TView, typename... TParams>
class UiListCollection : public engine::DerivedComponent<UiListCollection<TView, TParams...>,
                                                         UiListCollectionBase<TView>>,
                         public IUiFactory<TView, TParams...> {
public:
    TView& Create(TParams... values) override { return this->CreateView(values...); }
};

}  // namespace game
