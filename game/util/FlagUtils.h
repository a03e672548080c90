#pragma once
// Bit-flag arithmetic on enums (and plain integers), with values read as 32-bit integers.
// The first and last members come from the enum's EnumNames table.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>

#include "game/util/StringExtension.h"

namespace game {

template <typename T>
concept FlagValue = std::is_enum_v<T> || std::is_integral_v<T>;

struct FlagUtils {
    /// The member with the smallest value.
    template <typename TEnum>
    requires std::is_enum_v<TEnum>
    static TEnum GetFirst() {
        return Extreme<TEnum>([](std::int32_t a, std::int32_t b) { return a < b; });
    }
    /// The member with the largest value.
    template <typename TEnum>
    requires std::is_enum_v<TEnum>
    static TEnum GetLast() {
        return Extreme<TEnum>([](std::int32_t a, std::int32_t b) { return a > b; });
    }

    /// The lowest set bit of e (e AND -e); 0 for 0.
    template <FlagValue TEnum>
    static TEnum GetRightmostFlag(TEnum e) {
        // Negated as unsigned: -INT32_MIN would overflow.
        const std::uint32_t bits = ToBits(e);
        return FromBits<TEnum>(bits & (~bits + 1u));
    }

    /// flags with the bits of removed cleared.
    template <FlagValue TEnum>
    static TEnum RemoveFlag(TEnum flags, TEnum removed) {
        return FromBits<TEnum>(ToBits(flags) & ~ToBits(removed));
    }

    /// flag shifted left by one; the top bit falls off.
    static int GetNextFlag(int flag) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(flag) << 1);
    }
    /// flag shifted right by one, keeping the sign.
    static int GetPreviousFlag(int flag) { return flag >> 1; }

private:
    template <FlagValue T>
    static std::uint32_t ToBits(T value) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }

    template <FlagValue T>
    static T FromBits(std::uint32_t bits) {
        return static_cast<T>(static_cast<std::int32_t>(bits));
    }

    template <typename TEnum, typename Before>
    static TEnum Extreme(Before before) {
        static_assert(NamedEnum<TEnum>,
                      "GetFirst/GetLast need the members of the enum: declare "
                      "template <> struct game::EnumNames<TEnum>");
        if constexpr (NamedEnum<TEnum>) {
            static_assert(std::size(EnumNames<TEnum>::Entries) > 0,
                          "EnumNames<TEnum>::Entries lists no member");
            const std::span<const EnumEntry<TEnum>> entries(EnumNames<TEnum>::Entries);
            TEnum best = entries.front().Value;
            for (const EnumEntry<TEnum>& entry : entries) {
                if (before(static_cast<std::int32_t>(entry.Value),
                           static_cast<std::int32_t>(best))) {
                    best = entry.Value;
                }
            }
            return best;
        } else {
            return TEnum{};
        }
    }
};

}  // namespace game
