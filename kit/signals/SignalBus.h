#pragma once
// The signal bus: plain structs sent by type from whoever fires them to whoever subscribed, so
// that controllers, systems and services never hold each other. Knows nothing of the engine.
//
// Rules:
// - A signal is declared on the bus before anything subscribes to it or fires it; both throw
//   SignalError for an undeclared signal, naming it. Each signal is declared once per bus chain.
// - A signal may carry an identifier (an enum value or an integer, see SignalIdentifier.h). The
//   signal without identifier and the signal with each identifier are separate channels, each
//   declared on its own: Subscribe<T>(handler) hears only Fire<T>, Subscribe<T>(id, handler) hears
//   only FireId<T>(id). There is no catch-all: a window listener that forgot its layer would
//   otherwise react to the other layer's stack.
// - Delivery is synchronous inside Fire, in subscription order. A handler may fire again (nested),
//   subscribe and unsubscribe (itself or others): a handler unsubscribed during a delivery is not
//   called afterwards in it, one subscribed during a delivery is first called by the next one.
// - Subscriptions are rx::Disposable handles that end the link when disposed or destroyed; the bus
//   never owns its listeners. GetStream gives the same channel as an rx stream for operators.
// - Firing with nobody subscribed warns through the warning sink (set by the engine to its log; by
//   default the message goes to standard error), unless the signal was declared
//   OptionalSubscriber() (silent) or RequireSubscriber() (throws).
// - A bus may have a parent (a scene scope's bus under the project bus): declarations not found on
//   a bus are looked up on its parent, and subscribing and firing then happen on the parent's
//   channel. Declarations live as long as the bus that holds them.
// Main thread only; nothing here locks. The bus must not be destroyed from inside its own Fire.

#include "kit/rx/Disposable.h"
#include "kit/rx/Observable.h"
#include "kit/rx/Subject.h"
#include "kit/signals/SignalDeclaration.h"
#include "kit/signals/SignalError.h"
#include "kit/signals/SignalIdentifier.h"
#include "kit/signals/TypeName.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace kit::signals {

class AnySignal;

class SignalBus {
public:
    using WarningSink = std::function<void(const std::string& message)>;

    /// A root bus.
    SignalBus();
    /// A bus that also sees `parent`'s declarations; `parent` must outlive it.
    explicit SignalBus(SignalBus& parent);
    ~SignalBus();

    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;
    SignalBus(SignalBus&&) = delete;
    SignalBus& operator=(SignalBus&&) = delete;

    /// Where warnings go (the engine passes its log); empty restores the parent's or standard
    /// error.
    void SetWarningSink(WarningSink sink) { _warningSink = std::move(sink); }

    /// Declares signal T without identifier; chain OptionalSubscriber() or RequireSubscriber().
    template <class T>
    SignalDeclaration DeclareSignal() {
        return Declare<T>(KeyOf<T>(std::nullopt));
    }

    /// Declares signal T with identifier `id`.
    template <class T, SignalIdType Id>
    SignalDeclaration DeclareSignal(Id id) {
        return Declare<T>(KeyOf<T>(SignalIdentifier::Of(id)));
    }

    /// True if T without identifier is declared here or on a parent.
    template <class T>
    bool IsDeclared() const {
        return FindKey(KeyOf<T>(std::nullopt)) != nullptr;
    }

    template <class T, SignalIdType Id>
    bool IsDeclared(Id id) const {
        return FindKey(KeyOf<T>(SignalIdentifier::Of(id))) != nullptr;
    }

    /// Calls `handler` (taking `const T&` or nothing) for every Fire<T> until the handle ends.
    template <class T, class F>
    [[nodiscard]] rx::Disposable Subscribe(F&& handler) {
        return Require<T>(KeyOf<T>(std::nullopt), "subscribed to")
            .subject.Subscribe(std::forward<F>(handler));
    }

    /// Calls `handler` for every FireId<T>(id) with this identifier until the handle ends.
    template <class T, SignalIdType Id, class F>
    [[nodiscard]] rx::Disposable Subscribe(Id id, F&& handler) {
        return Require<T>(KeyOf<T>(SignalIdentifier::Of(id)), "subscribed to")
            .subject.Subscribe(std::forward<F>(handler));
    }

    /// Ends `subscription` (the same as disposing it); safe from inside its own handler.
    void Unsubscribe(rx::Disposable& subscription) noexcept { subscription.Dispose(); }

    /// Sends `signal` to the subscribers of T without identifier.
    template <class T>
    void Fire(const T& signal) {
        FireWith<T>(std::nullopt, signal);
    }

    /// Sends a default-made T (for signals without fields).
    template <class T>
    void Fire() {
        static_assert(std::is_default_constructible_v<T>, "Fire<T>() needs a default-made T");
        FireWith<T>(std::nullopt, T{});
    }

    /// Sends `signal` to the subscribers of T with identifier `id`.
    template <class T, SignalIdType Id>
    void FireId(Id id, const T& signal) {
        FireWith<T>(SignalIdentifier::Of(id), signal);
    }

    template <class T, SignalIdType Id>
    void FireId(Id id) {
        static_assert(std::is_default_constructible_v<T>, "FireId<T>(id) needs a default-made T");
        FireWith<T>(SignalIdentifier::Of(id), T{});
    }

    /// Fires the value held by `signal` by its run-time type (and identifier, if it has one).
    void FireAny(const AnySignal& signal);

    /// Live subscriptions to the signals declared on this bus (a child's own ones not
    /// included); for leak checks.
    std::size_t SubscriptionCount() const;

    /// Signal T without identifier as a stream (subscribing to it is subscribing on the bus).
    template <class T>
    rx::Observable<T> GetStream() {
        return Require<T>(KeyOf<T>(std::nullopt), "asked for as a stream").subject.AsObservable();
    }

    template <class T, SignalIdType Id>
    rx::Observable<T> GetStream(Id id) {
        return Require<T>(KeyOf<T>(SignalIdentifier::Of(id)), "asked for as a stream")
            .subject.AsObservable();
    }

private:
    friend class AnySignal;

    struct SignalKey {
        std::type_index type;
        std::optional<SignalIdentifier> id;
        friend bool operator==(const SignalKey&, const SignalKey&) = default;
    };

    struct SignalKeyHash {
        std::size_t operator()(const SignalKey& key) const noexcept;
    };

    class IChannel {
    public:
        virtual ~IChannel() = default;
        virtual std::size_t ObserverCount() const = 0;
        std::string name;
        EMissingSubscriber response = EMissingSubscriber::Warn;
    };

    template <class T>
    class Channel final : public IChannel {
    public:
        std::size_t ObserverCount() const override { return subject.ObserverCount(); }
        rx::Subject<T> subject;
    };

    template <class T>
    static SignalKey KeyOf(std::optional<SignalIdentifier> id) {
        static_assert(std::is_class_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>,
                      "a signal is a plain struct or class type");
        return SignalKey{std::type_index(typeid(T)), id};
    }

    template <class T>
    SignalDeclaration Declare(SignalKey key) {
        return Insert(std::move(key), std::make_unique<Channel<T>>());
    }

    template <class T>
    Channel<T>& Require(const SignalKey& key, const char* action) const {
        IChannel* channel = FindKey(key);
        if (channel == nullptr) {
            ThrowUndeclared(key, action);
        }
        return static_cast<Channel<T>&>(*channel);
    }

    template <class T>
    void FireWith(const std::optional<SignalIdentifier>& id, const T& signal) {
        Channel<T>& channel = Require<T>(KeyOf<T>(id), "fired");
        if (!channel.subject.HasObservers()) {
            ReportMissingSubscriber(channel);
            return;
        }
        channel.subject.OnNext(signal);
    }

    SignalDeclaration Insert(SignalKey key, std::unique_ptr<IChannel> channel);
    IChannel* FindKey(const SignalKey& key) const;
    [[noreturn]] void ThrowUndeclared(const SignalKey& key, const char* action) const;
    void ReportMissingSubscriber(const IChannel& channel) const;
    const WarningSink* EffectiveWarningSink() const;
    static std::string Describe(const SignalKey& key);

    SignalBus* _parent = nullptr;
    WarningSink _warningSink;
    std::unordered_map<SignalKey, std::unique_ptr<IChannel>, SignalKeyHash> _channels;
};

}  // namespace kit::signals
