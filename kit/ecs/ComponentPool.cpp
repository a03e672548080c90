#include "kit/ecs/ComponentPool.h"

#include "kit/ecs/Filter.h"

namespace kit::ecs {

ComponentPoolBase::ComponentPoolBase(std::uint32_t typeId, std::string_view typeName, bool hasData,
                                     bool resetsOnFree)
    : _typeId(typeId), _typeName(typeName), _hasData(hasData), _resetsOnFree(resetsOnFree) {}

void ComponentPoolBase::GrowSparse(std::uint32_t entityIndex) {
    _sparse.resize(static_cast<std::size_t>(entityIndex) + 1, NoSlot);
    if (_loneFilter != nullptr) {
        _loneFilter->ReservePositions(_sparse.size());
    }
}

void ComponentPoolBase::GrowOwners() {
    constexpr std::size_t FirstRoom = 16;
    _owners.reserve(_owners.empty() ? FirstRoom : 2 * _owners.capacity());
    if (_loneFilter != nullptr) {
        _loneFilter->ReserveMembers(_owners.capacity());
    }
}

void ComponentPoolBase::ClearSlots() {
    if (_resetsOnFree) {
        for (std::uint32_t slot = 0; slot < _owners.size(); ++slot) {
            if (_owners[slot] != NoSlot) {
                ResetSlot(slot);
            }
        }
    }
    _owners.clear();
    _freeSlots.clear();
    _count = 0;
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
