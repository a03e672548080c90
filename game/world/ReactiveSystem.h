#pragma once
// Systems that react once to each entity carrying an event component:
//
//   ReactiveSystem<T>        one pass over the filter of T;
//   ReactiveSystem<T1, T2>   a pass over T1 (Execute(entity, true)), then one over T2 (false).
//
// A pass takes the filter's count once, locks the filter, and for each entity calls Execute when
// EntityFilter allows it, then removes the event when DeleteEvent says so (also when Execute was
// skipped). The lock is held by a guard, so an exception from Execute still ends the iteration
// and the filter's queued changes apply before it leaves Run. An event raised during the pass
// (by Execute, on another entity) joins the filter after it and waits for the next run.
//
// Subclasses implement Execute and may override EntityFilter and DeleteEvent; filters of their
// own are requested in DeclareFilters, which the system group's Inject reaches.

#include <cstddef>

#include "game/world/IEcsUpdateSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/ecs/World.h"

namespace game {

template <typename... Ts>
class ReactiveSystem;

template <typename T>
class ReactiveSystem<T> : public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Inject(kit::ecs::World& world) final {
        _world = &world;
        _reactiveFilter = &world.GetFilter<kit::ecs::Include<T>>();
        DeclareFilters(world);
    }

    void Run() final {
        kit::ecs::Filter<kit::ecs::Include<T>>& filter = ReactiveFilter();
        const std::size_t count = filter.GetEntitiesCount();
        kit::ecs::FilterLock lock(filter);
        for (std::size_t i = 0; i < count; ++i) {
            const kit::ecs::Entity entity = filter.GetEntity(i);
            if (EntityFilter(entity)) {
                Execute(entity);
            }
            if (DeleteEvent()) {
                _world->Remove<T>(entity);
            }
        }
    }

protected:
    /// The filter over the event component T.
    kit::ecs::Filter<kit::ecs::Include<T>>& ReactiveFilter() const { return *_reactiveFilter; }
    /// Whether Execute is called for this entity.
    virtual bool EntityFilter(kit::ecs::Entity /*entity*/) { return true; }
    /// Whether T is removed from an entity once it has been looked at.
    virtual bool DeleteEvent() const { return true; }
    /// The reaction to one entity carrying T.
    virtual void Execute(kit::ecs::Entity entity) = 0;
    /// Requests the subclass's own filters; called once, when the group hands out the world.
    virtual void DeclareFilters(kit::ecs::World& /*world*/) {}

    kit::ecs::World& World() const { return *_world; }

private:
    kit::ecs::World* _world = nullptr;
    kit::ecs::Filter<kit::ecs::Include<T>>* _reactiveFilter = nullptr;
};

template <typename T1, typename T2>
class ReactiveSystem<T1, T2> : public IEcsUpdateSystem {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem>;

    void Inject(kit::ecs::World& world) final {
        _world = &world;
        _reactiveFilter = &world.GetFilter<kit::ecs::Include<T1>>();
        _reactiveFilter2 = &world.GetFilter<kit::ecs::Include<T2>>();
        DeclareFilters(world);
    }

    void Run() final {
        Pass<T1>(ReactiveFilter(), true);
        Pass<T2>(ReactiveFilter2(), false);
    }

protected:
    /// The filter over the first event type.
    kit::ecs::Filter<kit::ecs::Include<T1>>& ReactiveFilter() const { return *_reactiveFilter; }
    /// The filter over the second event type.
    kit::ecs::Filter<kit::ecs::Include<T2>>& ReactiveFilter2() const { return *_reactiveFilter2; }
    virtual bool EntityFilter(kit::ecs::Entity /*entity*/) { return true; }
    virtual bool DeleteEvent() const { return true; }
    /// added is true for entities of the first filter and false for those of the second.
    virtual void Execute(kit::ecs::Entity entity, bool added) = 0;
    virtual void DeclareFilters(kit::ecs::World& /*world*/) {}

    kit::ecs::World& World() const { return *_world; }

private:
    template <typename T>
    void Pass(kit::ecs::Filter<kit::ecs::Include<T>>& filter, bool added) {
        const std::size_t count = filter.GetEntitiesCount();
        kit::ecs::FilterLock lock(filter);
        for (std::size_t i = 0; i < count; ++i) {
            const kit::ecs::Entity entity = filter.GetEntity(i);
            if (EntityFilter(entity)) {
                Execute(entity, added);
            }
            if (DeleteEvent()) {
                _world->Remove<T>(entity);
            }
        }
    }

    kit::ecs::World* _world = nullptr;
    kit::ecs::Filter<kit::ecs::Include<T1>>* _reactiveFilter = nullptr;
    kit::ecs::Filter<kit::ecs::Include<T2>>* _reactiveFilter2 = nullptr;
};

}  // namespace game
