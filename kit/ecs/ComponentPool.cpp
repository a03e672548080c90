/*
 * Keeps the slot bookkeeping of the typed pools: the sparse table maps entity to slot, the owner
 * table maps back. A freed slot goes straight to the free list, or waits in the held list while a
 * lock is outstanding.
 */
#include "kit/ecs/ComponentPool.h"

namespace kit::ecs {

ComponentPoolBase::ComponentPoolBase(std::uint32_t typeId, std::string_view typeName, bool hasData,
                                     bool resetsOnFree)
    : _typeId(typeId), _typeName(typeName), _hasData(hasData), _resetsOnFree(resetsOnFree) {}

std::uint32_t ComponentPoolBase::AllocateSlot(std::uint32_t entityIndex) {
    if (entityIndex >= _sparse.size()) {
        _sparse.resize(static_cast<std::size_t>(entityIndex) + 1, NoSlot);
    }
    std::uint32_t slot = NoSlot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _owners[slot] = entityIndex;
    } else {
        // With three slots and none free, the new slot is 3, equal to the data size, which tells
        // ComponentPool::Add to append a value.
        slot = static_cast<std::uint32_t>(_owners.size());
        _owners.push_back(entityIndex);
    }
    _sparse[entityIndex] = slot;
    ++_count;
    return slot;
}

// The entity must carry the component; neither index is checked here.
void ComponentPoolBase::Free(std::uint32_t entityIndex) {
    const std::uint32_t slot = _sparse[entityIndex];
    _sparse[entityIndex] = NoSlot;
    _owners[slot] = NoSlot;
    --_count;
    if (_lockCount > 0) {
        _heldSlots.push_back(slot);
    } else {
        Release(slot);
    }
}

void ComponentPoolBase::Unlock() {
    // Locks nest: with two held, the first Unlock releases nothing.
    if (--_lockCount > 0) {
        return;
    }
    for (const std::uint32_t slot : _heldSlots) {
        Release(slot);
    }
    _heldSlots.clear();
}

void ComponentPoolBase::Release(std::uint32_t slot) {
    if (_resetsOnFree) {
        ResetSlot(slot);
    }
    _freeSlots.push_back(slot);
}

}  // namespace kit::ecs
