#pragma once
// Holds at most one subscription: setting a new one ends the previous one (a countdown that is
// restarted cancels the ticks of the old run). Once disposed it disposes whatever it is given.

#include "kit/rx/Disposable.h"
#include "kit/rx/IDisposable.h"

namespace kit::rx {

class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    ~SerialDisposable() override;

    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    SerialDisposable(SerialDisposable&&) = delete;
    SerialDisposable& operator=(SerialDisposable&&) = delete;

    /// Makes `item` the current subscription and disposes the previous one.
    void Set(Disposable item);
    /// True while a current subscription is held and not disposed.
    bool HasCurrent() const noexcept { return !_current.IsDisposed(); }
    /// Disposes the current subscription and every later one.
    void Dispose() noexcept override;
    bool IsDisposed() const noexcept override { return _disposed; }

private:
    Disposable _current;
    bool _disposed = false;
};

}  // namespace kit::rx
