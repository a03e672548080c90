#include "kit/rx/CompositeDisposable.h"

#include <utility>

namespace kit::rx {

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(Disposable item) {
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() noexcept {
    _disposed = true;
    DisposeItems();
}

void CompositeDisposable::Clear() noexcept {
    DisposeItems();
}

void CompositeDisposable::DisposeItems() noexcept {
    // The items leave the group before any of them runs: a disposal that adds to or clears this
    // group then works on a consistent list.
    std::vector<Disposable> items = std::exchange(_items, {});
    for (Disposable& item : items) {
        item.Dispose();
    }
}

}  // namespace kit::rx
