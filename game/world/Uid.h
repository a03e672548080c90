#pragma once
// The identifier of an entity of the level's world, kept in UIdComponent and in saved records.
// Its text form is "Uid #<value>".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"

namespace game {

class Uid {
public:
    /// The identifier that names no entity.
    static const Uid Empty;

    constexpr Uid() = default;
    constexpr explicit Uid(std::int32_t value) : _value(value) {}
    constexpr explicit operator std::int32_t() const { return _value; }

    constexpr bool Equals(Uid other) const { return _value == other._value; }
    constexpr std::int32_t GetHashCode() const { return _value; }
    /// "Uid #<value>" in plain decimal, e.g. "Uid #-1" for Empty.
    std::string ToString() const;
    /// Drops the first 5 characters ("Uid #") and reads the rest as a decimal number. Throws
    /// std::invalid_argument for text that is shorter or not a number.
    static Uid Parse(std::string_view text);

    friend constexpr bool operator==(Uid, Uid) = default;

    /// The stored form: {"_value": n}, empty for 0.
    static void Describe(engine::JsonRecord<Uid>& r) { r.Member("_value", &Uid::_value); }

private:
    std::int32_t _value = 0;
};

inline constexpr Uid Uid::Empty{-1};

}  // namespace game

template <>
struct std::hash<game::Uid> {
    std::size_t operator()(game::Uid uid) const noexcept {
        return std::hash<std::int32_t>{}(uid.GetHashCode());
    }
};
