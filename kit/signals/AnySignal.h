#pragma once
// A signal value of any declared type, kept to be fired later by its run-time type (the last step
// of a scene change holds a SignalGameInit this way): bus.FireAny(signal).

#include "kit/signals/SignalBus.h"
#include "kit/signals/SignalIdentifier.h"

#include <any>
#include <concepts>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace kit::signals {

class AnySignal {
public:
    /// Holds `signal`, to be fired without identifier.
    template <class T>
    requires(!std::same_as<std::decay_t<T>, AnySignal>) explicit AnySignal(T signal)
        : _value(std::move(signal)), _fire(&FireHeld<T>) {}

    /// Holds `signal`, to be fired with identifier `id`.
    template <SignalIdType Id, class T>
    static AnySignal WithId(Id id, T signal) {
        AnySignal result(std::move(signal));
        result._id = SignalIdentifier::Of(id);
        return result;
    }

    /// The run-time type of the held signal.
    std::type_index Type() const noexcept { return std::type_index(_value.type()); }
    const std::optional<SignalIdentifier>& Id() const noexcept { return _id; }

    /// The held value if it is a T, else nullptr.
    template <class T>
    const T* Get() const noexcept {
        return std::any_cast<T>(&_value);
    }

private:
    friend class SignalBus;
    using FireFunction = void (*)(SignalBus&, const AnySignal&);

    template <class T>
    static void FireHeld(SignalBus& bus, const AnySignal& signal) {
        bus.FireWith<T>(signal._id, *std::any_cast<T>(&signal._value));
    }

    std::any _value;
    std::optional<SignalIdentifier> _id;
    FireFunction _fire;
};

}  // namespace kit::signals
