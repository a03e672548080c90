#pragma once
// Scene-file reading for enumerations that files may write by name ("Cube", "DepthOnly") as well
// as by number. An enumeration opts in with an EnumNames specialisation listing its values and a
// FieldTraits specialisation deriving from NamedEnumTraits.

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/ComponentType.h"

namespace engine {

/// Specialise with `static constexpr std::array<std::pair<std::string_view, E>, N> Items`.
template <typename E>
struct EnumNames;

template <typename E>
struct NamedEnumTraits {
    static constexpr bool HoldsReferences = false;

    static void Read(E& field, const nlohmann::json& v, FieldReadContext& ctx) {
        for (const auto& [name, value] : EnumNames<E>::Items) {
            const bool byNumber =
                v.is_number_integer() && v.get<long long>() == static_cast<long long>(value);
            if (byNumber || (v.is_string() && v.get<std::string>() == name)) {
                field = value;
                return;
            }
        }
        ctx.Fail("unknown value " + v.dump() + "; expected one of " + Known());
    }
    static void Visit(E&, ReferenceVisitor&) {}

    static std::string Known() {
        std::string out;
        for (const auto& [name, value] : EnumNames<E>::Items) {
            out += (out.empty() ? "" : ", ") + std::string(name) + " (" +
                   std::to_string(static_cast<long long>(value)) + ")";
        }
        return out;
    }
};

}  // namespace engine
