#pragma once
// dynamic_cast for components, remembered per concrete type. Scene queries (GetComponent,
// FindObjectsOfType, the render list) ask "is this component a T?" of every component of every
// object, many times a frame; a plain dynamic_cast walks the class hierarchy and compares type
// names each time. The answer depends only on the component's concrete type, so the first cast
// of a concrete type to T is remembered as the pointer offset it gave (or "not a T") and later
// casts of that type are a table lookup (mostly one compare in a small direct-mapped table).
//
// Valid because a concrete type fixes the layout of its objects: the offset from the Component
// base to the T base is the same in every object of that type. The tables are per thread, so no
// lock is taken; another thread fills its own.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {

inline constexpr std::ptrdiff_t NotThisType = std::numeric_limits<std::ptrdiff_t>::min();

// The answers for one target type: a small direct-mapped table in front of a map that holds
// them all. A scene has a few dozen concrete types, so nearly every lookup is one compare.
struct CastTable {
    struct Slot {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = NotThisType;
    };
    static constexpr std::size_t SlotCount = 64;
    Slot Slots[SlotCount];
    std::unordered_map<const std::type_info*, std::ptrdiff_t> All;

    static std::size_t SlotOf(const std::type_info* type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 4) ^ (bits >> 10)) % SlotCount;
    }
};

template <typename T>
CastTable& CastTableOf() {
    thread_local CastTable table;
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
        detail::CastTable& table = detail::CastTableOf<Plain>();
        const std::type_info* type = &typeid(*component);
        detail::CastTable::Slot& slot = table.Slots[detail::CastTable::SlotOf(type)];
        if (slot.Type != type) {
            auto it = table.All.find(type);
            if (it == table.All.end()) {
                Plain* cast = dynamic_cast<Plain*>(component);
                const std::ptrdiff_t offset =
                    cast == nullptr
                        ? detail::NotThisType
                        : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
                it = table.All.emplace(type, offset).first;
            }
            slot = {type, it->second};
        }
        if (slot.Offset == detail::NotThisType) {
            return nullptr;
        }
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + slot.Offset);
    }
}

}  // namespace engine
