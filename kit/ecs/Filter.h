#pragma once
// Filters: the live set of entities that have every type of an include list and none of an
// exclude list, written as types: world.GetFilter<Include<A, B>, Exclude<C>>().
//
// Members sit in one contiguous array, in the order they joined; a leaver's place is taken by the
// last member (swap-remove). Beside each member the filter keeps the slot of each included data
// type, so Get<T>(i) is two array reads and no lookup.
//
// Iteration lock: while a filter is locked, entities that enter or leave it are queued and applied
// in the order they happened when the outermost lock ends. An entity that joins during the
// iteration is not visited by it; one that leaves (or is destroyed) is still visited at its old
// index, GetEntity gives its handle (stale if it was destroyed) and Get<T> reads the last values
// of its components, even of those removed during the iteration: their slots are held until the
// lock ends. Those values are a read-only keepsake; writing them changes no entity, and a
// component added back to the entity during the lock is a new zero one, reached through the world.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/ecs/ComponentPool.h"
#include "kit/ecs/ComponentType.h"
#include "kit/ecs/Entity.h"

namespace kit::ecs {

/// The types a filter's members must have.
template <ComponentType... Ts>
struct Include {};

/// The types a filter's members must not have.
template <ComponentType... Ts>
struct Exclude {};

namespace detail {

template <typename T, typename... Ts>
inline constexpr bool Contains = (std::is_same_v<T, Ts> || ...);

template <typename... Ts>
struct Distinct : std::true_type {};
template <typename T, typename... Ts>
struct Distinct<T, Ts...> : std::bool_constant<!Contains<T, Ts...> && Distinct<Ts...>::value> {};

// Position of T among the data (non-empty) types of Ts.
template <typename T, typename... Ts>
struct DataColumnOf;
template <typename T, typename... Ts>
struct DataColumnOf<T, T, Ts...> : std::integral_constant<std::size_t, 0> {};
template <typename T, typename U, typename... Ts>
struct DataColumnOf<T, U, Ts...>
    : std::integral_constant<std::size_t,
                             (std::is_empty_v<U> ? 0 : 1) + DataColumnOf<T, Ts...>::value> {};

template <std::size_t I, typename... Ts>
using TypeAt = std::tuple_element_t<I, std::tuple<Ts...>>;

template <typename T>
inline constexpr bool AlwaysFalse = false;

}  // namespace detail

/// The part of a filter that does not depend on its types: membership, order and the lock.
class FilterBase {
    friend class ComponentPoolBase;

public:
    virtual ~FilterBase() = default;
    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;

    /// Number of members; valid indexes are 0 to count - 1.
    std::size_t GetEntitiesCount() const { return _members.size(); }
    bool IsEmpty() const { return _members.empty(); }
    /// The member at an index; the first member is at 0.
    Entity GetEntity(std::size_t index) const {
        assert(index < _members.size() && "filter index out of range");
        return Entity(_members[index].Index, _members[index].Generation, _world);
    }

    /// Starts an iteration; membership changes wait for the matching outermost Unlock.
    void Lock();
    /// Ends an iteration; the outermost one applies the queued changes in order.
    void Unlock();
    bool IsLocked() const { return _lockCount > 0; }

protected:
    FilterBase(World& world, std::vector<ComponentPoolBase*> includes,
               std::vector<ComponentPoolBase*> excludes);

    /// Slots of the data types, DataColumns per member, member after member.
    const std::uint32_t* GetSlots() const { return _slots.data(); }

private:
    friend class World;

    struct Change {
        Entity Target;
        bool Enters = false;
    };

    // Every member belongs to the filter's world, so a member keeps only the other two halves of
    // its handle: half the bytes to write per join, and no pointer store that would make the
    // compiler reload every array's address after it.
    struct Member {
        std::uint32_t Index = 0;
        std::uint32_t Generation = 0;
        friend bool operator==(const Member&, const Member&) = default;
    };

    bool Matches(std::uint32_t entityIndex) const;
    /// Whether the entity would match if it lacked the type of `absent`.
    bool MatchesWithout(std::uint32_t entityIndex, const ComponentPoolBase* absent) const;
    bool Contains(std::uint32_t entityIndex) const {
        return entityIndex < _positions.size() && _positions[entityIndex] != NoSlot;
    }
    /// Whether the entity belongs to the filter before the change at hand: an unlocked list is
    /// exact and answers at once; a locked one lags, so the components must decide.
    bool CountsAsMember(std::uint32_t entityIndex, const ComponentPoolBase* justAdded) const {
        if (_lockCount == 0) {
            return Contains(entityIndex);
        }
        return justAdded == nullptr ? Matches(entityIndex) : MatchesWithout(entityIndex, justAdded);
    }
    void OnEnter(Entity entity);
    void OnLeave(Entity entity);
    KIT_ECS_ALWAYS_INLINE void Append(Entity entity) {
        const std::uint32_t index = entity.GetIndex();
        JoinMembers(index, entity.GetGeneration());
        for (const ComponentPoolBase* pool : _dataPools) {
            _slots.push_back(pool->SlotOf(index));
        }
    }
    /// Append for the filter of a single included type and no excluded one, whose joiner was
    /// just given `slot` in that type's pool: nothing to match and no slot to look up.
    /// A lone filter's places table is kept as long as its pool's sparse table, and its room for
    /// members as large as the pool's room for owners; while it is not locked its members are
    /// the pool's owners less the joiner. So neither the index nor the room needs a check here.
    template <bool HasData>
    KIT_ECS_ALWAYS_INLINE void AppendToLone(Entity entity, std::uint32_t slot) {
        const std::uint32_t index = entity.GetIndex();
        assert(index < _positions.size() && "a lone filter's places fall behind its pool");
        assert(_members.size() < _members.capacity() && "a lone filter's room falls behind");
        if (_members.size() == _members.capacity()) {
            __builtin_unreachable();
        }
        _positions[index] = static_cast<std::uint32_t>(_members.size());
        _members.push_back({index, entity.GetGeneration()});
        if constexpr (HasData) {
            _slots.push_back(slot);
        } else {
            static_cast<void>(slot);
        }
    }
    KIT_ECS_ALWAYS_INLINE void JoinMembers(std::uint32_t index, std::uint32_t generation) {
        if (index >= _positions.size()) [[unlikely]] {
            GrowPositions(index);
        }
        _positions[index] = static_cast<std::uint32_t>(_members.size());
        _members.push_back({index, generation});
    }
    void GrowPositions(std::uint32_t entityIndex);
    /// Makes room in the places table for every entity index below `count`.
    void ReservePositions(std::size_t count);
    void ReserveMembers(std::size_t count) { _members.reserve(count); }
    /// Every member leaves at once; only while unlocked.
    void Clear();
    void Erase(std::uint32_t entityIndex);
    void ApplyChanges();

    World* _world = nullptr;
    std::vector<ComponentPoolBase*> _includes;
    std::vector<ComponentPoolBase*> _excludes;
    std::vector<ComponentPoolBase*> _dataPools;
    // The one pool an entity needs to be a member, when the filter has a single include and no
    // exclude: the common shape of events and tags, which then joins without a Matches.
    const ComponentPoolBase* _soleInclude = nullptr;
    std::vector<Member> _members;
    std::vector<std::uint32_t> _slots;
    std::vector<std::uint32_t> _positions;  // entity index -> member index, or NoSlot
    std::vector<Change> _changes;
    int _lockCount = 0;
};

template <typename IncludeList, typename ExcludeList = Exclude<>>
class Filter {
    static_assert(detail::AlwaysFalse<IncludeList>,
                  "Write a filter as Filter<Include<A, ...>, Exclude<B, ...>>, the exclude list "
                  "being optional");
};

template <typename... Is, typename... Es>
class Filter<Include<Is...>, Exclude<Es...>> final : public FilterBase {
    static_assert(sizeof...(Is) > 0, "A filter needs at least one included component type");
    static_assert(detail::Distinct<Is..., Es...>::value,
                  "A component type is named twice in the filter's include and exclude lists");

public:
    /// Number of included types that carry data.
    static constexpr std::size_t DataColumns =
        (std::size_t{0} + ... + (std::is_empty_v<Is> ? 0U : 1U));

    /// The component T of the member at an index; T must be an included data type. The reference
    /// lasts until a component of type T is next added to any entity.
    template <typename T>
    T& Get(std::size_t index) {
        static_assert(detail::Contains<T, Is...>, "Get<T> reads only the filter's included types");
        static_assert(!std::is_empty_v<T>,
                      "T is a marker without values; every member has it, nothing to read");
        assert(index < GetEntitiesCount() && "filter index out of range");
        constexpr std::size_t column = detail::DataColumnOf<T, Is...>::value;
        return std::get<ComponentPool<T>*>(_pools)->At(GetSlots()[index * DataColumns + column]);
    }

    /// The first included type's component at an index.
    auto& Get1(std::size_t index) { return Get<detail::TypeAt<0, Is...>>(index); }
    /// The second included type's component at an index.
    auto& Get2(std::size_t index) requires(sizeof...(Is) >= 2) {
        return Get<detail::TypeAt<1, Is...>>(index);
    }
    /// The third included type's component at an index.
    auto& Get3(std::size_t index) requires(sizeof...(Is) >= 3) {
        return Get<detail::TypeAt<2, Is...>>(index);
    }

private:
    friend class World;

    Filter(World& world, std::tuple<ComponentPool<Is>*...> includes,
           std::vector<ComponentPoolBase*> excludes)
        : FilterBase(world,
                     {static_cast<ComponentPoolBase*>(std::get<ComponentPool<Is>*>(includes))...},
                     std::move(excludes)),
          _pools(includes) {}

    std::tuple<ComponentPool<Is>*...> _pools;
};

/// Keeps a filter locked for the guard's life, so that an exception still ends the iteration.
class FilterLock {
public:
    explicit FilterLock(FilterBase& filter) : _filter(filter) { _filter.Lock(); }
    ~FilterLock() { _filter.Unlock(); }
    FilterLock(const FilterLock&) = delete;
    FilterLock& operator=(const FilterLock&) = delete;

private:
    FilterBase& _filter;
};

}  // namespace kit::ecs
