#pragma once
// The world: entities, their components (one pool per type, found by a dense type id) and the
// filters over them. Used on one thread. Not copyable or movable: handles and filters point back
// to it.
//
// Rules the game relies on:
// - Get is get-or-add: it returns the entity's component, first adding a value-initialised one.
// - Removing an entity's last component destroys the entity; destroying frees the index and bumps
//   its generation, so every old handle reads as not alive.
// - Reading a dead entity (Get) is an error; asking (Has, TryGet) or tearing down (Remove,
//   Destroy) a dead one does nothing, so a system may destroy an entity it was given.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ecs/ComponentPool.h"
#include "kit/ecs/ComponentType.h"
#include "kit/ecs/Entity.h"
#include "kit/ecs/Filter.h"

namespace kit::ecs {

class World {
public:
    World() = default;
    ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an entity without components; its creator gives it components at once.
    Entity NewEntity();
    /// True while the handle names a living entity of this world (false for stale and null ones).
    bool IsAlive(Entity entity) const;
    /// Number of living entities.
    std::size_t GetAliveCount() const { return _aliveCount; }

    /// The entity's component T, added value-initialised if missing. The reference lasts until a
    /// component of type T is next added to any entity. Throws if the entity is not alive.
    template <ComponentType T>
    KIT_ECS_ALWAYS_INLINE T& Get(Entity entity);
    /// The entity's component T, or nullptr if it has none or is not alive; never adds.
    template <ComponentType T>
    T* TryGet(Entity entity);
    template <ComponentType T>
    bool Has(Entity entity) const;
    /// Removes T if present; the entity is destroyed when that was its last component.
    template <ComponentType T>
    void Remove(Entity entity);
    /// Removes every component of the entity and frees its handle; no-op if not alive.
    void Destroy(Entity entity);
    /// Removes T from every entity that has it (destroying those left without components).
    template <ComponentType T>
    void RemoveAll();

    /// The filter for an include and exclude list, e.g. GetFilter<Include<A, B>, Exclude<C>>().
    /// Made on the first request (filled from the present entities) and the same object on every
    /// later one, for the world's life. The lists' order is part of the filter's identity.
    template <typename IncludeList, typename ExcludeList = Exclude<>>
    Filter<IncludeList, ExcludeList>& GetFilter();

    /// Destroys every entity (their handles go stale) and every filter and pool; filters asked
    /// for later are made anew. Throws while a filter is locked.
    void Destroy();

private:
    // Eight bytes, so that a frame that touches many entities walks fewer cache lines: a free
    // index is marked by a component count no entity can reach, not by a flag of its own.
    struct EntityRecord {
        static constexpr std::uint32_t Dead = 0xFFFFFFFFU;
        std::uint32_t Generation = 0;
        std::uint32_t ComponentCount = Dead;
        bool IsAlive() const { return ComponentCount != Dead; }
    };

    enum class ERemoval { OneComponent, WholeEntity };

    template <ComponentType T>
    KIT_ECS_ALWAYS_INLINE ComponentPool<T>& GetPool();
    template <ComponentType T>
    ComponentPool<T>* FindPool() const;
    template <typename... Is, typename... Es>
    std::unique_ptr<FilterBase> MakeFilter(Include<Is...>* /*tag*/, Exclude<Es...>* /*tag*/);

    /// Throws the error for a dead handle; kept out of line so that the inline checks stay small.
    [[noreturn]] void ThrowNotAlive(Entity entity, std::string_view operation,
                                    std::string_view typeName) const;
    ComponentPoolBase& RegisterPool(std::uint32_t typeId, std::unique_ptr<ComponentPoolBase> pool);
    FilterBase& RegisterFilter(std::uint32_t filterId, std::unique_ptr<FilterBase> filter);
    template <ComponentType T>
    KIT_ECS_ALWAYS_INLINE void OnComponentAdded(ComponentPool<T>& pool, Entity entity,
                                                std::uint32_t slot) {
        ++_records[entity.GetIndex()].ComponentCount;
        FilterBase* lone = pool._loneFilter;
        if (lone != nullptr && lone->_lockCount == 0) [[likely]] {
            lone->AppendToLone<!ComponentPool<T>::IsMarker>(entity, slot);
            return;
        }
        UpdateFiltersOnAdd(pool, entity);
    }
    /// Finds again the filter a pool's joiners may go straight into.
    static void UpdateLoneFilter(ComponentPoolBase& pool);
    void UpdateFiltersOnAdd(ComponentPoolBase& pool, Entity entity);
    /// Whether RemoveAll may empty the pool in one pass: nothing over the type is iterating.
    bool CanClearAtOnce(const ComponentPoolBase& pool) const;
    void ClearPool(ComponentPoolBase& pool);
    /// The owners' pass of ClearPool; also forgets their places in the lone filter if it has one.
    template <bool WithLoneFilter>
    void ClearOwners(ComponentPoolBase& pool, std::uint32_t* lonePositions);
    void RemoveComponent(ComponentPoolBase& pool, std::uint32_t entityIndex, ERemoval removal);
    void RemoveAllComponents(ComponentPoolBase& pool);
    void FreeEntity(std::uint32_t entityIndex);
    Entity HandleOf(std::uint32_t entityIndex) {
        return Entity(entityIndex, _records[entityIndex].Generation, this);
    }

    std::vector<EntityRecord> _records;
    std::vector<std::uint32_t> _freeIndices;
    std::size_t _aliveCount = 0;
    std::vector<std::unique_ptr<ComponentPoolBase>> _poolsByType;  // by component type id
    std::vector<ComponentPoolBase*> _pools;                        // in creation order
    std::vector<std::unique_ptr<FilterBase>> _filtersByType;       // by filter type id
    std::vector<FilterBase*> _filters;                             // in creation order
};

// --- World templates -------------------------------------------------------------------------

inline bool World::IsAlive(Entity entity) const {
    const std::uint32_t index = entity.GetIndex();
    return entity.GetWorld() == this && index < _records.size() && _records[index].IsAlive() &&
           _records[index].Generation == entity.GetGeneration();
}

template <ComponentType T>
T& World::Get(Entity entity) {
    if (!IsAlive(entity)) [[unlikely]] {
        ThrowNotAlive(entity, "Get", TypeName<T>());
    }
    ComponentPool<T>& pool = GetPool<T>();
    const std::uint32_t slot = pool.SlotOf(entity.GetIndex());
    if (slot != NoSlot) [[likely]] {
        return pool.At(slot);
    }
    const std::uint32_t added = pool.Add(entity.GetIndex());
    OnComponentAdded(pool, entity, added);
    return pool.At(added);
}

template <ComponentType T>
T* World::TryGet(Entity entity) {
    ComponentPool<T>* pool = FindPool<T>();
    if (pool == nullptr || !IsAlive(entity)) {
        return nullptr;
    }
    const std::uint32_t slot = pool->SlotOf(entity.GetIndex());
    return slot == NoSlot ? nullptr : &pool->At(slot);
}

template <ComponentType T>
bool World::Has(Entity entity) const {
    const ComponentPool<T>* pool = FindPool<T>();
    return pool != nullptr && IsAlive(entity) && pool->Has(entity.GetIndex());
}

template <ComponentType T>
void World::Remove(Entity entity) {
    ComponentPool<T>* pool = FindPool<T>();
    if (pool != nullptr && IsAlive(entity) && pool->Has(entity.GetIndex())) {
        RemoveComponent(*pool, entity.GetIndex(), ERemoval::OneComponent);
    }
}

template <ComponentType T>
void World::RemoveAll() {
    if (ComponentPool<T>* pool = FindPool<T>(); pool != nullptr) {
        RemoveAllComponents(*pool);
    }
}

template <typename IncludeList, typename ExcludeList>
Filter<IncludeList, ExcludeList>& World::GetFilter() {
    using FilterType = Filter<IncludeList, ExcludeList>;
    const std::uint32_t id = FilterTypeId<FilterType>();
    if (id < _filtersByType.size() && _filtersByType[id] != nullptr) [[likely]] {
        return static_cast<FilterType&>(*_filtersByType[id]);
    }
    return static_cast<FilterType&>(RegisterFilter(
        id, MakeFilter(static_cast<IncludeList*>(nullptr), static_cast<ExcludeList*>(nullptr))));
}

template <ComponentType T>
ComponentPool<T>& World::GetPool() {
    const std::uint32_t id = ComponentTypeId<T>();
    if (id < _poolsByType.size() && _poolsByType[id] != nullptr) [[likely]] {
        return static_cast<ComponentPool<T>&>(*_poolsByType[id]);
    }
    return static_cast<ComponentPool<T>&>(RegisterPool(id, std::make_unique<ComponentPool<T>>(id)));
}

template <ComponentType T>
ComponentPool<T>* World::FindPool() const {
    const std::uint32_t id = ComponentTypeId<T>();
    return id < _poolsByType.size() ? static_cast<ComponentPool<T>*>(_poolsByType[id].get())
                                    : nullptr;
}

template <typename... Is, typename... Es>
std::unique_ptr<FilterBase> World::MakeFilter(Include<Is...>* /*tag*/, Exclude<Es...>* /*tag*/) {
    using FilterType = Filter<Include<Is...>, Exclude<Es...>>;
    return std::unique_ptr<FilterBase>(
        new FilterType(*this, std::tuple<ComponentPool<Is>*...>(&GetPool<Is>()...),
                       {static_cast<ComponentPoolBase*>(&GetPool<Es>())...}));
}

// --- Entity operations -----------------------------------------------------------------------

template <ComponentType T>
T& Entity::Get() const {
    if (_world == nullptr) {
        throw std::logic_error(std::string("kit::ecs::Entity::Get<") + std::string(TypeName<T>()) +
                               ">: the handle is null; get components of a living entity only");
    }
    return _world->Get<T>(*this);
}

template <ComponentType T>
T* Entity::TryGet() const {
    return _world == nullptr ? nullptr : _world->TryGet<T>(*this);
}

template <ComponentType T>
bool Entity::Has() const {
    return _world != nullptr && _world->Has<T>(*this);
}

template <ComponentType T>
void Entity::Remove() const {
    if (_world != nullptr) {
        _world->Remove<T>(*this);
    }
}

}  // namespace kit::ecs
