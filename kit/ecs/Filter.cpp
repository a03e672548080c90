#include "kit/ecs/Filter.h"

#include <stdexcept>
#include <utility>

#include "kit/ecs/World.h"

namespace kit::ecs {

FilterBase::FilterBase(World& world, std::vector<ComponentPoolBase*> includes,
                       std::vector<ComponentPoolBase*> excludes)
    : _world(&world), _includes(std::move(includes)), _excludes(std::move(excludes)) {
    for (ComponentPoolBase* pool : _includes) {
        if (pool->HasData()) {
            _dataPools.push_back(pool);
        }
    }
    if (_includes.size() == 1 && _excludes.empty()) {
        _soleInclude = _includes.front();
    }
}

void FilterBase::Lock() {
    if (_lockCount++ == 0) {
        for (ComponentPoolBase* pool : _dataPools) {
            pool->Lock();
        }
    }
}

void FilterBase::Unlock() {
    if (_lockCount == 0) {
        throw std::logic_error(
            "kit::ecs::FilterBase::Unlock: the filter is not locked; pair every Lock() with one "
            "Unlock(), or hold a FilterLock instead");
    }
    if (--_lockCount > 0) {
        return;
    }
    ApplyChanges();
    // Only now may slots freed during the iteration be reused: the members were read until here.
    for (ComponentPoolBase* pool : _dataPools) {
        pool->Unlock();
    }
}

bool FilterBase::Matches(std::uint32_t entityIndex) const {
    for (const ComponentPoolBase* pool : _includes) {
        if (!pool->Has(entityIndex)) {
            return false;
        }
    }
    for (const ComponentPoolBase* pool : _excludes) {
        if (pool->Has(entityIndex)) {
            return false;
        }
    }
    return true;
}

// Reconstructs the state before a component was added. With Include<A> and Exclude<B>, an entity
// that has A and just got B fails Matches but passes here, so a locked filter still learns that it
// leaves.
bool FilterBase::MatchesWithout(std::uint32_t entityIndex, const ComponentPoolBase* absent) const {
    for (const ComponentPoolBase* pool : _includes) {
        if (pool == absent || !pool->Has(entityIndex)) {
            return false;
        }
    }
    for (const ComponentPoolBase* pool : _excludes) {
        if (pool != absent && pool->Has(entityIndex)) {
            return false;
        }
    }
    return true;
}

void FilterBase::OnEnter(Entity entity) {
    if (_lockCount > 0) {
        _changes.push_back({entity, true});
    } else {
        // Append does not look for duplicates; the caller reports only entities that were not
        // members before.
        Append(entity);
    }
}

void FilterBase::OnLeave(Entity entity) {
    if (_lockCount > 0) {
        _changes.push_back({entity, false});
    } else if (Contains(entity.GetIndex())) {
        Erase(entity.GetIndex());
    }
}

void FilterBase::GrowPositions(std::uint32_t entityIndex) {
    _positions.resize(static_cast<std::size_t>(entityIndex) + 1, NoSlot);
}

void FilterBase::ReservePositions(std::size_t count) {
    if (_positions.size() < count) {
        _positions.resize(count, NoSlot);
    }
}

void FilterBase::Clear() {
    for (const Member& member : _members) {
        _positions[member.Index] = NoSlot;
    }
    _members.clear();
    _slots.clear();
}

void FilterBase::Erase(std::uint32_t entityIndex) {
    const std::size_t columns = _dataPools.size();
    const std::size_t position = _positions[entityIndex];
    const std::size_t last = _members.size() - 1;
    if (position != last) {
        _members[position] = _members[last];
        for (std::size_t column = 0; column < columns; ++column) {
            _slots[position * columns + column] = _slots[last * columns + column];
        }
        _positions[_members[position].Index] = static_cast<std::uint32_t>(position);
    }
    _members.pop_back();
    _slots.resize(last * columns);
    _positions[entityIndex] = NoSlot;
}

void FilterBase::ApplyChanges() {
    // Each change is checked against the present state: an entity that joined and left again
    // during the iteration, or was destroyed (its index maybe reused), ends where it belongs.
    for (const Change& change : _changes) {
        const std::uint32_t index = change.Target.GetIndex();
        if (change.Enters) {
            if (!Contains(index) && _world->IsAlive(change.Target) && Matches(index)) {
                Append(change.Target);
            }
        } else if (Contains(index) &&
                   _members[_positions[index]] == Member{index, change.Target.GetGeneration()}) {
            Erase(index);
        }
    }
    _changes.clear();
}

}  // namespace kit::ecs
