#pragma once
// String conveniences: null-or-empty tests, enum members by name, the "YES" flag of spreadsheet
// exports, and path joining. A missing string is a null pointer, as for the collection helpers.
//
// C++ cannot list an enum's members, so an enum read by name lists them once, in an
// EnumNames<T> of its own (FlagUtils reads the same table):
//
//   template <>
//   struct EnumNames<EStage> {
//       static constexpr std::array<EnumEntry<EStage>, 2> Entries{{
//           {"None", EStage::None}, {"Play", EStage::Play}}};
//   };

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/di/TypeName.h"

namespace game {

template <typename TEnum>
struct EnumEntry {
    std::string_view Name;
    TEnum Value;
};

/// The member table of an enum: each named enum declares its own, with a static constexpr
/// `Entries` array.
template <typename TEnum>
struct EnumNames;

template <typename TEnum>
concept NamedEnum = std::is_enum_v<TEnum> && requires {
    std::span<const EnumEntry<TEnum>>(EnumNames<TEnum>::Entries);
};

namespace detail {

[[noreturn]] void ThrowUnknownEnumName(std::string_view text, const std::string& enumName,
                                       const std::vector<std::string_view>& knownNames);

}  // namespace detail

struct StringExtension {
    /// True for an empty string.
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    /// True for a missing (null) or empty string.
    static bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
    /// True for a missing (null) or empty string.
    static bool IsNullOrEmpty(const std::string* s) { return s == nullptr || s->empty(); }

    /// The member of names called s (exact, case-sensitive); the zero value for a text shorter
    /// than two characters; std::invalid_argument for an unknown name.
    template <typename T>
    requires std::is_enum_v<T>
    static T ToEnum(std::string_view s, std::span<const EnumEntry<T>> names) {
        // Such a text (an empty cell, a dash) reads as "none" instead of failing the whole read.
        if (s.size() < 2) {
            return static_cast<T>(0);
        }
        for (const EnumEntry<T>& entry : names) {
            if (entry.Name == s) {
                return entry.Value;
            }
        }
        std::vector<std::string_view> known;
        for (const EnumEntry<T>& entry : names) {
            known.push_back(entry.Name);
        }
        detail::ThrowUnknownEnumName(s, kit::di::TypeName<T>(), known);
    }
    /// As above, with the members declared in EnumNames<T>.
    template <typename T>
    requires std::is_enum_v<T>
    static T ToEnum(std::string_view s) {
        static_assert(NamedEnum<T>,
                      "ToEnum<T>(text) needs the member names of T: declare "
                      "template <> struct game::EnumNames<T>, or pass a table to "
                      "ToEnum<T>(text, names)");
        if constexpr (NamedEnum<T>) {
            return ToEnum<T>(s, std::span<const EnumEntry<T>>(EnumNames<T>::Entries));
        } else {
            return static_cast<T>(0);  // not reached: the assertion above fails the build
        }
    }
    /// As above; the zero value for a missing (null) string.
    template <typename T>
    requires std::is_enum_v<T>
    static T ToEnum(const std::string* s) {
        return s != nullptr ? ToEnum<T>(std::string_view(*s)) : static_cast<T>(0);
    }

    /// True exactly when s is "YES" (case-sensitive), the spreadsheet exports' true.
    static bool ExelToBool(std::string_view s) { return s == "YES"; }

    /// s joined with path by the platform's path joining; an absolute path replaces s.
    static std::string AddPath(std::string_view s, std::string_view path);
};

}  // namespace game
