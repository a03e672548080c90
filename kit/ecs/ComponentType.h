#pragma once
// What a component type is, and the dense numbers that let a world find a type's pool or a
// filter by indexing an array instead of hashing a type.

#include <cstdint>
#include <string_view>
#include <type_traits>

/// For the few steps that run once per entity whenever a component or a tag is added: g++ at -O2
/// leaves them as calls, and the calls cost more than the steps (the one-frame tag shape in
/// bench/EcsBench.cpp shows it).
#define KIT_ECS_ALWAYS_INLINE [[gnu::always_inline]] inline

namespace kit::ecs {

/// A component is a plain value record: a class, not cv-qualified, value-initialisable and
/// movable. An empty one is a marker: it takes part in filters and stores no values.
template <typename T>
concept ComponentType = std::is_class_v<T> && std::is_same_v<T, std::remove_cv_t<T>> &&
    std::is_default_constructible_v<T> && std::is_move_assignable_v<T>;

namespace detail {
std::uint32_t NextComponentTypeId();
std::uint32_t NextFilterTypeId();
}  // namespace detail

/// Dense id of component type T, the same in every world of the process; ids count from 0.
template <typename T>
KIT_ECS_ALWAYS_INLINE std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = detail::NextComponentTypeId();
    return id;
}

/// Dense id of filter type F (one per include and exclude list pair).
template <typename F>
std::uint32_t FilterTypeId() {
    static const std::uint32_t id = detail::NextFilterTypeId();
    return id;
}

/// Readable name of T for error messages, e.g. "Position" or "kit::ecs::EventAddComponent<Tag>".
template <typename T>
constexpr std::string_view TypeName() {
    // g++ writes "... TypeName() [with T = Name; ...]", clang "... TypeName() [T = Name]".
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = function.find(marker) + marker.size();
    constexpr std::size_t end = function.find_first_of(";]", start);
    return function.substr(start, end - start);
}

}  // namespace kit::ecs
