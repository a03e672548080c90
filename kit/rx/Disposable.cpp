/*
 * Runs a subscription's ending at most once, either as a stored action or as a token passed to a
 * weakly held owner. Moving hands that duty on and leaves the source empty; the destructor and
 * move assignment both go through Dispose.
 */
#include "kit/rx/Disposable.h"

#include <stdexcept>
#include <utility>

namespace kit::rx {

Disposable::Disposable(std::function<void()> onDispose) : _onDispose(std::move(onDispose)) {
    if (!_onDispose) {
        throw std::invalid_argument(
            "Disposable needs an action; use the default constructor for an empty handle");
    }
}

Disposable::Disposable(std::weak_ptr<ILinkOwner> owner, std::uint64_t token) noexcept
    : _owner(std::move(owner)), _token(token) {}

Disposable::~Disposable() {
    Dispose();
}

// Token and action are exchanged because a plain move would copy the number and leave the function
// unspecified, so the old handle could end the link too.
Disposable::Disposable(Disposable&& other) noexcept
    : _owner(std::move(other._owner)),
      _token(std::exchange(other._token, 0)),
      _onDispose(std::exchange(other._onDispose, nullptr)) {}

Disposable& Disposable::operator=(Disposable&& other) noexcept {
    // Without this check a self-assignment would end its own link.
    if (this != &other) {
        Dispose();
        _owner = std::move(other._owner);
        _token = std::exchange(other._token, 0);
        _onDispose = std::exchange(other._onDispose, nullptr);
    }
    return *this;
}

void Disposable::Dispose() noexcept {
    // Everything is taken out of the handle before the action runs: the action may reassign or
    // destroy the very object that holds this handle.
    if (_onDispose) {
        std::function<void()> action = std::exchange(_onDispose, nullptr);
        action();
        return;
    }
    if (_token != 0) {
        const std::uint64_t token = std::exchange(_token, 0);
        std::shared_ptr<ILinkOwner> owner = _owner.lock();
        _owner.reset();
        if (owner) {
            owner->Unlink(token);
        }
    }
}

bool Disposable::IsDisposed() const noexcept {
    // An expired owner does not count: such a handle reads as live until Dispose clears its token.
    return !_onDispose && _token == 0;
}

}  // namespace kit::rx
