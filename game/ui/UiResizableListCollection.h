#pragma once
// A list whose size is set rather than built view by view: Resize(n) creates (without values)
// or removes views until n remain. Shrinking drops the oldest views first.

#include <stdexcept>
#include <string>

#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiListCollectionBase.h"

namespace game {

template <typename TView>
class UiResizableListCollection : public engine::DerivedComponent<UiResizableListCollection<TView>,
                                                                  UiListCollectionBase<TView>>,
                                  public IUiResizableListCollectionBase<TView> {
public:
    void Resize(int size) override {
        if (size < 0) {
            throw std::invalid_argument(this->Owner() + ": cannot resize to " +
                                        std::to_string(size) + " views; pass 0 or more");
        }
        while (this->Count() < size) {
            this->CreateView();
        }
        while (this->Count() > size) {
            this->RemoveAt(0);
        }
    }
};

}  // namespace game
