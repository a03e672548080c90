#pragma once
// Storage of one component type in one world: a contiguous array of values addressed by slot, a
// sparse table from entity index to slot, and a free list of slots.
//
// Slots do not move while their component lives, so a filter can cache each member's slot and
// reach the value with one index instead of a lookup per access. The alternative, a packed array
// with swap-remove (EnTT's layout), moves other entities' values on every removal, which would
// invalidate those cached slots. A slot freed while a filter over the type is being iterated is
// held back until the iteration ends, so the filter can still read the leaver's last values.

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/ecs/ComponentType.h"

namespace kit::ecs {

class FilterBase;
class World;

/// The "no slot" and "no entity" value of the sparse and owner tables.
inline constexpr std::uint32_t NoSlot = 0xFFFFFFFFU;

class ComponentPoolBase {
public:
    virtual ~ComponentPoolBase() = default;
    ComponentPoolBase(const ComponentPoolBase&) = delete;
    ComponentPoolBase& operator=(const ComponentPoolBase&) = delete;

    std::uint32_t GetTypeId() const { return _typeId; }
    std::string_view GetTypeName() const { return _typeName; }
    /// False for markers (empty types), which keep membership only.
    bool HasData() const { return _hasData; }

    bool Has(std::uint32_t entityIndex) const {
        return entityIndex < _sparse.size() && _sparse[entityIndex] != NoSlot;
    }
    /// The slot of the entity's component, or NoSlot.
    std::uint32_t SlotOf(std::uint32_t entityIndex) const {
        return entityIndex < _sparse.size() ? _sparse[entityIndex] : NoSlot;
    }
    /// Number of entities that carry the component.
    std::uint32_t GetCount() const { return _count; }
    /// Number of slots, used and free; owners are looked up by slot.
    std::uint32_t GetSlotCount() const { return static_cast<std::uint32_t>(_owners.size()); }
    /// The entity index that owns a slot, or NoSlot for a free one.
    std::uint32_t OwnerOf(std::uint32_t slot) const { return _owners[slot]; }

protected:
    ComponentPoolBase(std::uint32_t typeId, std::string_view typeName, bool hasData,
                      bool resetsOnFree);

    /// Gives the entity a slot: a free one if any, else a new one at the end.
    KIT_ECS_ALWAYS_INLINE std::uint32_t AllocateSlot(std::uint32_t entityIndex) {
        if (entityIndex >= _sparse.size()) [[unlikely]] {
            GrowSparse(entityIndex);
        }
        std::uint32_t slot = NoSlot;
        if (!_freeSlots.empty()) {
            slot = _freeSlots.back();
            _freeSlots.pop_back();
            _owners[slot] = entityIndex;
        } else {
            slot = static_cast<std::uint32_t>(_owners.size());
            if (_owners.size() == _owners.capacity()) [[unlikely]] {
                GrowOwners();
            }
            _owners.push_back(entityIndex);
        }
        _sparse[entityIndex] = slot;
        ++_count;
        return slot;
    }

private:
    friend class World;
    friend class FilterBase;

    /// Frees the entity's slot now, or at Unlock if a filter over the type is being iterated.
    void Free(std::uint32_t entityIndex);
    void Lock() { ++_lockCount; }
    void Unlock();
    void Release(std::uint32_t slot);
    void GrowSparse(std::uint32_t entityIndex);
    /// Doubles the owners' room, and the lone filter's room for members with it.
    void GrowOwners();
    /// Empties the pool at once once every owner was told and its sparse entry cleared: every
    /// slot is free again and the next components fill them from the first. Only while no
    /// filter over the type iterates.
    void ClearSlots();
    /// Puts a zero value back into a freed slot, so that resources held by it end with it.
    virtual void ResetSlot(std::uint32_t slot) = 0;

    std::uint32_t _typeId = 0;
    std::string_view _typeName;
    bool _hasData = false;
    bool _resetsOnFree = false;
    std::uint32_t _count = 0;
    int _lockCount = 0;
    std::vector<std::uint32_t> _sparse;
    std::vector<std::uint32_t> _owners;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _heldSlots;
    // Filters whose membership depends on this type.
    std::vector<FilterBase*> _includedBy;
    std::vector<FilterBase*> _excludedBy;
    // The only filter the type touches, when that filter needs nothing but this type: a joiner
    // then goes straight in. Kept up to date as filters are made, so that adding a component
    // does not look through the lists above to find it.
    FilterBase* _loneFilter = nullptr;
};

template <ComponentType T>
class ComponentPool final : public ComponentPoolBase {
public:
    static constexpr bool IsMarker = std::is_empty_v<T>;

    explicit ComponentPool(std::uint32_t typeId)
        : ComponentPoolBase(typeId, TypeName<T>(), !IsMarker,
                            !IsMarker && !std::is_trivially_destructible_v<T>) {}

    /// The value in a slot; every marker slot shares one empty value.
    T& At(std::uint32_t slot) {
        if constexpr (IsMarker) {
            static_cast<void>(slot);
            return _marker;
        } else {
            return _data[slot];
        }
    }

    /// Adds a value-initialised component for the entity and returns its slot.
    KIT_ECS_ALWAYS_INLINE std::uint32_t Add(std::uint32_t entityIndex) {
        const std::uint32_t slot = AllocateSlot(entityIndex);
        if constexpr (!IsMarker) {
            if (slot == _data.size()) {
                _data.emplace_back();
            } else if constexpr (std::is_trivially_destructible_v<T>) {
                // Types with resources were reset when the slot was freed.
                _data[slot] = T{};
            }
        }
        return slot;
    }

private:
    void ResetSlot(std::uint32_t slot) override {
        if constexpr (!IsMarker) {
            _data[slot] = T{};
        } else {
            static_cast<void>(slot);
        }
    }

    struct NoMarker {};

    std::vector<T> _data;
    [[no_unique_address]] std::conditional_t<IsMarker, T, NoMarker> _marker{};
};

}  // namespace kit::ecs
