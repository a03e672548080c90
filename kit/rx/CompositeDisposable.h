#pragma once
// A group of subscriptions that end together, usually with the object that owns the group (a
// controller's subscriptions end at its scope's teardown). A disposed group stays closed: what is
// added later is disposed at once, so a late subscription can never outlive its owner.

#include "kit/rx/Disposable.h"
#include "kit/rx/IDisposable.h"

#include <cstddef>
#include <vector>

namespace kit::rx {

class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override;

    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    CompositeDisposable(CompositeDisposable&&) = delete;
    CompositeDisposable& operator=(CompositeDisposable&&) = delete;

    /// Takes over `item`; on a disposed group the item is disposed at once.
    void Add(Disposable item);
    /// Disposes every item, in the order they were added, and closes the group.
    void Dispose() noexcept override;
    /// Disposes every item but keeps the group open for new ones.
    void Clear() noexcept;
    /// Number of items held (disposed groups hold none).
    std::size_t Count() const noexcept { return _items.size(); }
    bool IsDisposed() const noexcept override { return _disposed; }

private:
    void DisposeItems() noexcept;

    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace kit::rx
