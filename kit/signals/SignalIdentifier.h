#pragma once
// The identifier a signal may carry beside its type. Every window signal carries the window layer,
// so each layer's stack hears only its own requests. An identifier is an enum value or an integer;
// the enum's type is part of it, so equal numbers of different enums stay apart, while integers of
// any width are one kind (7 and 7u are the same identifier).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace kit::signals {

template <class Id>
concept SignalIdType = std::is_enum_v<Id> ||(std::is_integral_v<Id> && !std::same_as<Id, bool>);

class SignalIdentifier {
public:
    template <SignalIdType Id>
    static SignalIdentifier Of(Id id) noexcept {
        if constexpr (std::is_enum_v<Id>) {
            return SignalIdentifier(typeid(Id), static_cast<std::int64_t>(id));
        } else {
            return SignalIdentifier(typeid(std::int64_t), static_cast<std::int64_t>(id));
        }
    }

    /// "game::EWindowLayer(1)" for an enum, "7" for an integer; for messages.
    std::string ToString() const;
    std::size_t Hash() const noexcept;

    friend bool operator==(const SignalIdentifier&, const SignalIdentifier&) = default;

private:
    SignalIdentifier(const std::type_info& kind, std::int64_t value) noexcept
        : _kind(kind), _value(value) {}

    std::type_index _kind;
    std::int64_t _value;
};

}  // namespace kit::signals
