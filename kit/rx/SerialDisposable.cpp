#include "kit/rx/SerialDisposable.h"

#include <utility>

namespace kit::rx {

SerialDisposable::~SerialDisposable() {
    Dispose();
}

void SerialDisposable::Set(Disposable item) {
    if (_disposed) {
        item.Dispose();
        return;
    }
    // Swap first, dispose after: the old subscription's disposal may call Set again.
    Disposable previous = std::exchange(_current, std::move(item));
    previous.Dispose();
}

void SerialDisposable::Dispose() noexcept {
    _disposed = true;
    Disposable current = std::exchange(_current, Disposable{});
    current.Dispose();
}

}  // namespace kit::rx
