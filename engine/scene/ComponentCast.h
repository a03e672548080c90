#pragma once
// dynamic_cast for components, remembered per concrete type. Scene queries (GetComponent,
// FindObjectsOfType, the render list) ask "is this component a T?" of every component of every
// object, many times a frame; a plain dynamic_cast walks the class hierarchy and compares type
// names each time. The answer depends only on the component's concrete type, so the first cast
// of a concrete type to T is remembered as the pointer offset it gave (or "not a T") and later
// casts of that type are a table lookup.
//
// Valid because a concrete type fixes the layout of its objects: the offset from the Component
// base to the T base is the same in every object of that type. The tables are per thread, so no
// lock is taken; another thread fills its own.

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {

inline constexpr std::ptrdiff_t NotThisType = std::numeric_limits<std::ptrdiff_t>::min();

template <typename T>
std::unordered_map<const std::type_info*, std::ptrdiff_t>& CastTable() {
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> table;
    return table;
}

}  // namespace detail

/// dynamic_cast<T*>(component), with the answer for component's concrete type remembered.
template <typename T>
T* ComponentCast(Component* component) {
    using Plain = std::remove_cv_t<T>;
    static_assert(std::is_polymorphic_v<Plain>, "ComponentCast wants a polymorphic type");
    if (component == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Plain, Component>) {
        return component;
    } else {
        auto& table = detail::CastTable<Plain>();
        const std::type_info* type = &typeid(*component);
        auto it = table.find(type);
        if (it == table.end()) {
            Plain* cast = dynamic_cast<Plain*>(component);
            const std::ptrdiff_t offset =
                cast == nullptr ? detail::NotThisType
                                : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
            it = table.emplace(type, offset).first;
        }
        if (it->second == detail::NotThisType) {
            return nullptr;
        }
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + it->second);
    }
}

}  // namespace engine
