#pragma once
// The handle of one subscription. It ends the link when it is disposed or destroyed, so whoever
// subscribes keeps the handle (alone or in a CompositeDisposable) for as long as it listens; the
// source never owns its listeners. Dropping the handle at once is a compile error ([[nodiscard]]).

#include "kit/rx/IDisposable.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kit::rx {

/// A source of links that a Disposable can end by token (a subject, a timer scheduler).
class ILinkOwner {
public:
    virtual ~ILinkOwner() = default;
    /// Ends the link `token`; an unknown or already ended token is ignored.
    virtual void Unlink(std::uint64_t token) noexcept = 0;
};

class [[nodiscard]] Disposable final : public IDisposable {
public:
    /// An empty handle: already disposed, disposing it does nothing.
    Disposable() noexcept = default;
    /// A handle that runs `onDispose` once, on the first Dispose; the action must not throw.
    explicit Disposable(std::function<void()> onDispose);
    /// A handle that ends link `token` of `owner`, if the owner still exists by then.
    Disposable(std::weak_ptr<ILinkOwner> owner, std::uint64_t token) noexcept;
    ~Disposable() override;

    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    Disposable(Disposable&& other) noexcept;
    /// Ends the link this handle held, then takes over `other`'s.
    Disposable& operator=(Disposable&& other) noexcept;

    /// Ends the link; safe to call from inside the handler of the link itself.
    void Dispose() noexcept override;
    bool IsDisposed() const noexcept override;

private:
    std::weak_ptr<ILinkOwner> _owner;
    std::uint64_t _token = 0;
    std::function<void()> _onDispose;
};

}  // namespace kit::rx
