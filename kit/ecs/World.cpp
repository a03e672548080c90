/*
 * Carries out the entity and component changes that the World templates start, and keeps filter
 * membership in step with them. An added component reaches the filters through UpdateFiltersOnAdd
 * unless a lone filter took it directly; a removed one goes through RemoveComponent, or through
 * ClearPool when a whole type goes at once. These paths share the component count in each entity
 * record: FreeEntity ends the entity's life once its components are gone. Filters are asked at set
 * points before or after a pool changes, because a locked filter answers from the components
 * themselves.
 */
#include "kit/ecs/World.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace kit::ecs {

// Takes the most recently freed index first: after 3 and then 7 are freed, the next entity gets 7.
// FreeEntity has already bumped that record's generation, so the new handle differs from the old
// ones. The size check keeps NoSlot from ever being an entity index.
Entity World::NewEntity() {
    std::uint32_t index = 0;
    if (!_freeIndices.empty()) {
        index = _freeIndices.back();
        _freeIndices.pop_back();
    } else {
        if (_records.size() >= NoSlot) {
            throw std::length_error(
                "kit::ecs::World::NewEntity: the world is full (2^32 - 1 "
                "entities); destroy entities that are no longer needed");
        }
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    EntityRecord& record = _records[index];
    // Zero in place of Dead is what makes the record alive.
    record.ComponentCount = 0;
    ++_aliveCount;
    return Entity(index, record.Generation, this);
}

// The count falls with each removal, so the walk stops at the entity's last component instead of
// asking the remaining pools. An entity without components skips straight to FreeEntity.
void World::Destroy(Entity entity) {
    if (!IsAlive(entity)) {
        return;
    }
    const std::uint32_t index = entity.GetIndex();
    for (ComponentPoolBase* pool : _pools) {
        if (_records[index].ComponentCount == 0) {
            break;
        }
        if (pool->Has(index)) {
            RemoveComponent(*pool, index, ERemoval::WholeEntity);
        }
    }
    FreeEntity(index);
}

// Every lock is checked before anything changes, so a throw leaves the world as it was.
void World::Destroy() {
    for (const FilterBase* filter : _filters) {
        if (filter->IsLocked()) {
            throw std::logic_error(
                "kit::ecs::World::Destroy: a filter is being iterated; destroy the world after "
                "every iteration has ended");
        }
    }
    // The records stay in place with bumped generations, so handles from before cannot match
    // entities made later at the same indexes.
    for (std::uint32_t index = 0; index < _records.size(); ++index) {
        if (_records[index].IsAlive()) {
            FreeEntity(index);
        }
    }
    // Filters point at pools, so they go first.
    _filters.clear();
    _filtersByType.clear();
    _pools.clear();
    _poolsByType.clear();
}

void World::ThrowNotAlive(Entity entity, std::string_view operation,
                          std::string_view typeName) const {
    std::string message = "kit::ecs::World::" + std::string(operation) + "<" +
                          std::string(typeName) + ">: " + entity.ToString();
    if (entity.IsNull()) {
        message += " is the null handle";
    } else if (entity.GetWorld() != this) {
        message += " belongs to another world";
    } else {
        message += " is not alive (destroyed, or a stale handle of a reused index)";
    }
    message += "; check IsAlive() before reading an entity that may be gone";
    throw std::logic_error(message);
}

// Ids may arrive in any order: a first id of 5 makes six places, and the five null ones read as
// "no pool" in FindPool.
ComponentPoolBase& World::RegisterPool(std::uint32_t typeId,
                                       std::unique_ptr<ComponentPoolBase> pool) {
    if (typeId >= _poolsByType.size()) {
        _poolsByType.resize(static_cast<std::size_t>(typeId) + 1);
    }
    _pools.push_back(pool.get());
    _poolsByType[typeId] = std::move(pool);
    return *_poolsByType[typeId];
}

FilterBase& World::RegisterFilter(std::uint32_t filterId, std::unique_ptr<FilterBase> filter) {
    if (filterId >= _filtersByType.size()) {
        _filtersByType.resize(static_cast<std::size_t>(filterId) + 1);
    }
    FilterBase& added = *filter;
    for (ComponentPoolBase* pool : added._includes) {
        pool->_includedBy.push_back(&added);
    }
    for (ComponentPoolBase* pool : added._excludes) {
        pool->_excludedBy.push_back(&added);
    }
    // A new filter can end another's lone standing: once Include<A, B> joins Include<A>, pool A
    // has two including filters and its joiners must take the general path.
    for (const auto* pools : {&added._includes, &added._excludes}) {
        for (ComponentPoolBase* pool : *pools) {
            UpdateLoneFilter(*pool);
        }
    }
    // Members present at creation join in index order, not in the order they got their components.
    for (std::uint32_t index = 0; index < _records.size(); ++index) {
        if (_records[index].IsAlive() && added.Matches(index)) {
            added.Append(HandleOf(index));
        }
    }
    _filters.push_back(&added);
    _filtersByType[filterId] = std::move(filter);
    return added;
}

// The two reservations set up what AppendToLone relies on when it skips its checks.
void World::UpdateLoneFilter(ComponentPoolBase& pool) {
    pool._loneFilter = nullptr;
    if (pool._excludedBy.empty() && pool._includedBy.size() == 1 &&
        pool._includedBy.front()->_soleInclude == &pool) {
        pool._loneFilter = pool._includedBy.front();
        pool._loneFilter->ReservePositions(pool._sparse.size());
        pool._loneFilter->ReserveMembers(pool._owners.capacity());
    }
}

// Runs when the pool already holds the component. If a locked filter includes A and excludes B, an
// entity with A that gains B no longer matches, so the filter is asked without B to learn that it
// must leave. For including filters a match now means a new member, since the type was missing
// before.
void World::UpdateFiltersOnAdd(ComponentPoolBase& pool, Entity entity) {
    const std::uint32_t index = entity.GetIndex();
    for (FilterBase* filter : pool._excludedBy) {
        if (filter->CountsAsMember(index, &pool)) {
            filter->OnLeave(entity);
        }
    }
    for (FilterBase* filter : pool._includedBy) {
        if (filter->Matches(index)) {
            filter->OnEnter(entity);
        }
    }
}

// Including filters are asked while the component is still there, since a locked one decides by
// Matches; excluding filters only after Free, when the entity can match them. The handle is taken
// first and the entity freed last, so filters get the generation it lived under.
void World::RemoveComponent(ComponentPoolBase& pool, std::uint32_t entityIndex, ERemoval removal) {
    const Entity entity = HandleOf(entityIndex);
    for (FilterBase* filter : pool._includedBy) {
        if (filter->CountsAsMember(entityIndex, nullptr)) {
            filter->OnLeave(entity);
        }
    }
    pool.Free(entityIndex);
    // An entity being destroyed would only pass through the filters that exclude its parts.
    if (removal == ERemoval::WholeEntity) {
        // World::Destroy frees the entity itself after its last pool.
        --_records[entityIndex].ComponentCount;
        return;
    }
    for (FilterBase* filter : pool._excludedBy) {
        if (filter->Matches(entityIndex)) {
            filter->OnEnter(entity);
        }
    }
    if (--_records[entityIndex].ComponentCount == 0) {
        FreeEntity(entityIndex);
    }
}

// Clearing at once bypasses the change queue, so one locked filter over the type is enough to
// forbid it.
bool World::CanClearAtOnce(const ComponentPoolBase& pool) const {
    if (pool._lockCount > 0) {
        return false;
    }
    for (const auto* filters : {&pool._includedBy, &pool._excludedBy}) {
        for (const FilterBase* filter : *filters) {
            if (filter->IsLocked()) {
                return false;
            }
        }
    }
    return true;
}

// The same changes as removing the type from each owner in slot order, without the per-entity
// filter bookkeeping: every member of a filter that includes the type has it, so those filters
// simply empty; the owners then pass through the filters that exclude the type, in slot order.
// A lone filter's members are exactly the owners, so it is emptied in the owners' pass instead of
// in a walk of its own.
void World::ClearPool(ComponentPoolBase& pool) {
    FilterBase* lone = pool._loneFilter;
    for (FilterBase* filter : pool._includedBy) {
        if (filter != lone) {
            filter->Clear();
        }
    }
    if (lone != nullptr) {
        ClearOwners<true>(pool, lone->_positions.data());
        lone->_members.clear();
        lone->_slots.clear();
    } else {
        ClearOwners<false>(pool, nullptr);
    }
    // Comes last because the owners' pass still reads the slots.
    pool.ClearSlots();
}

// Each owner loses its sparse entry before the excluding filters are matched, so they see it
// without the type. Its count drops only afterwards, so Append still gets the living handle. With
// owners 4, NoSlot, 9, the gap is skipped, and 9 is freed if this was its only component. Append
// needs no queue here, as CanClearAtOnce has ruled out locks.
template <bool WithLoneFilter>
void World::ClearOwners(ComponentPoolBase& pool, std::uint32_t* lonePositions) {
    const std::uint32_t* owners = pool._owners.data();
    std::uint32_t* sparse = pool._sparse.data();
    EntityRecord* records = _records.data();  // freeing an entity never moves the records
    const std::uint32_t slots = pool.GetSlotCount();
    const bool excluded = !pool._excludedBy.empty();
    for (std::uint32_t slot = 0; slot < slots; ++slot) {
        const std::uint32_t owner = owners[slot];
        if (owner == NoSlot) {
            continue;
        }
        sparse[owner] = NoSlot;
        if constexpr (WithLoneFilter) {
            lonePositions[owner] = NoSlot;
        }
        if (excluded) [[unlikely]] {
            for (FilterBase* filter : pool._excludedBy) {
                if (filter->Matches(owner)) {
                    filter->Append(HandleOf(owner));
                }
            }
        }
        if (--records[owner].ComponentCount == 0) [[unlikely]] {
            FreeEntity(owner);
        }
    }
}

void World::RemoveAllComponents(ComponentPoolBase& pool) {
    if (pool.GetCount() == 0) {
        return;
    }
    if (CanClearAtOnce(pool)) {
        ClearPool(pool);
        return;
    }
    // With a lock held, owners go one by one so that each change can be queued; the count test
    // ends the walk after the last owner.
    for (std::uint32_t slot = 0; slot < pool.GetSlotCount() && pool.GetCount() > 0; ++slot) {
        const std::uint32_t owner = pool.OwnerOf(slot);
        if (owner != NoSlot) {
            RemoveComponent(pool, owner, ERemoval::OneComponent);
        }
    }
}

// Touches neither pools nor filters, so the caller must have dealt with the components first or be
// about to drop every pool.
void World::FreeEntity(std::uint32_t entityIndex) {
    EntityRecord& record = _records[entityIndex];
    record.ComponentCount = EntityRecord::Dead;
    ++record.Generation;
    _freeIndices.push_back(entityIndex);
    --_aliveCount;
}

}  // namespace kit::ecs
