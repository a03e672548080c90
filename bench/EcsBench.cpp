// Speed of the world on the shapes a frame uses: iterating filters over one, two and three
// components, adding and removing components, creating and destroying entities, and one
// reactive pass over many events, and the one-frame tag (added to many entities, iterated,
// cleared) beside the same work on plain arrays. Figures are per entity (items per second).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/ecs/Components.h"
#include "kit/ecs/World.h"

namespace {

using kit::ecs::Entity;
using kit::ecs::EventAddComponent;
using kit::ecs::Exclude;
using kit::ecs::FilterLock;
using kit::ecs::Include;
using kit::ecs::World;

struct Position {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};
// Starts at nonzero values so that each pass really changes the positions it is added to.
struct Velocity {
    float X = 1.0f;
    float Y = 1.0f;
    float Z = 1.0f;
};
struct Acceleration {
    float X = 0.5f;
    float Y = 0.5f;
    float Z = 0.5f;
};
// Its counter gives the reactive pass something to write for each event.
struct Camera {
    int Zoom = 0;
};
// Has no fields, so adding it measures the bookkeeping of a component without data.
struct Frozen {};

constexpr int IterationEntities = 100'000;
constexpr int ChurnEntities = 100'000;
constexpr int ReactiveEvents = 10'000;
constexpr int TaggedEntities = 10'000;

// Every entity gets Position; those with index below `withVelocity` Velocity, below
// `withAcceleration` Acceleration.
void Populate(World& world, int count, int withVelocity, int withAcceleration) {
    // Get is called for its effect of attaching the component; the returned reference is ignored.
    // With count 10, withVelocity 6 and withAcceleration 3, entities 0 to 2 get all three, 3 to 5
    // get two, and 6 to 9 get Position alone.
    for (int i = 0; i < count; ++i) {
        const Entity entity = world.NewEntity();
        world.Get<Position>(entity);
        if (i < withVelocity) {
            world.Get<Velocity>(entity);
        }
        if (i < withAcceleration) {
            world.Get<Acceleration>(entity);
        }
    }
}

void BM_Iterate1(benchmark::State& state) {
    World world;
    Populate(world, IterationEntities, 0, 0);
    // Populating the world and fetching the filter happen before the timed loop, so only the
    // iteration is measured.
    auto& filter = world.GetFilter<Include<Position>>();
    for (auto _ : state) {
        const std::size_t count = filter.GetEntitiesCount();
        for (std::size_t i = 0; i < count; ++i) {
            filter.Get1(i).X += 1.0f;
        }
        // Makes the compiler treat memory as read here, so it cannot drop the additions or merge
        // them across passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * IterationEntities);
}
BENCHMARK(BM_Iterate1);

void BM_Iterate2(benchmark::State& state) {
    World world;
    Populate(world, IterationEntities, IterationEntities, 0);
    // Get1 and Get2 follow the order of the Include list: Position first, then Velocity.
    auto& filter = world.GetFilter<Include<Position, Velocity>>();
    for (auto _ : state) {
        const std::size_t count = filter.GetEntitiesCount();
        for (std::size_t i = 0; i < count; ++i) {
            Position& position = filter.Get1(i);
            const Velocity& velocity = filter.Get2(i);
            position.X += velocity.X;
            position.Y += velocity.Y;
            position.Z += velocity.Z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * IterationEntities);
}
BENCHMARK(BM_Iterate2);

void BM_Iterate3(benchmark::State& state) {
    World world;
    Populate(world, IterationEntities, IterationEntities, IterationEntities);
    auto& filter = world.GetFilter<Include<Position, Velocity, Acceleration>>();
    for (auto _ : state) {
        const std::size_t count = filter.GetEntitiesCount();
        for (std::size_t i = 0; i < count; ++i) {
            Position& position = filter.Get1(i);
            Velocity& velocity = filter.Get2(i);
            const Acceleration& acceleration = filter.Get3(i);
            // Velocity is updated before position and both carry over between passes: X velocity
            // goes 1, 1.5, 2 while X position goes 0, 1.5, 3.5.
            velocity.X += acceleration.X;
            velocity.Y += acceleration.Y;
            velocity.Z += acceleration.Z;
            position.X += velocity.X;
            position.Y += velocity.Y;
            position.Z += velocity.Z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * IterationEntities);
}
BENCHMARK(BM_Iterate3);

// The same pass with the lock a system would hold, and an exclude list.
void BM_Iterate2LockedWithExclude(benchmark::State& state) {
    World world;
    Populate(world, IterationEntities, IterationEntities, 0);
    // No entity here has Frozen, so the exclusion removes nothing and the pass covers the same
    // 100,000 entities as BM_Iterate2.
    auto& filter = world.GetFilter<Include<Position, Velocity>, Exclude<Frozen>>();
    for (auto _ : state) {
        // Taken and released once per pass, so its cost is part of the measurement.
        FilterLock lock(filter);
        const std::size_t count = filter.GetEntitiesCount();
        for (std::size_t i = 0; i < count; ++i) {
            Position& position = filter.Get1(i);
            const Velocity& velocity = filter.Get2(i);
            position.X += velocity.X;
            position.Y += velocity.Y;
            position.Z += velocity.Z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * IterationEntities);
}
BENCHMARK(BM_Iterate2LockedWithExclude);

// Adds and removes a data component on every entity, with two filters watching that type.
void BM_AddRemoveData(benchmark::State& state) {
    World world;
    Populate(world, ChurnEntities, 0, 0);
    // The entities are copied out first, so the timed loops walk a plain vector and do not depend
    // on a filter whose contents change.
    std::vector<Entity> entities(world.GetFilter<Include<Position>>().GetEntitiesCount());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        entities[i] = world.GetFilter<Include<Position>>().GetEntity(i);
    }
    // The returned filters are not used; they are requested so that they exist during the loop. An
    // entity gaining Velocity leaves the second and enters the first, and losing it does the
    // reverse.
    world.GetFilter<Include<Position, Velocity>>();
    world.GetFilter<Include<Position>, Exclude<Velocity>>();
    for (auto _ : state) {
        for (const Entity entity : entities) {
            world.Get<Velocity>(entity);
        }
        // Removing from all entities after adding to all brings the world back to its starting
        // state, so each pass does the same work.
        for (const Entity entity : entities) {
            world.Remove<Velocity>(entity);
        }
    }
    // An add and a remove count as two items: 200,000 per pass.
    state.SetItemsProcessed(state.iterations() * ChurnEntities * 2);
}
BENCHMARK(BM_AddRemoveData);

// The same with a marker, the shape of events and flags.
void BM_AddRemoveMarker(benchmark::State& state) {
    World world;
    Populate(world, ChurnEntities, 0, 0);
    std::vector<Entity> entities;
    auto& all = world.GetFilter<Include<Position>>();
    for (std::size_t i = 0; i < all.GetEntitiesCount(); ++i) {
        entities.push_back(all.GetEntity(i));
    }
    // Requested only to be kept up to date, one filter for entities with the marker and one for
    // those without.
    world.GetFilter<Include<Frozen>>();
    world.GetFilter<Include<Position>, Exclude<Frozen>>();
    for (auto _ : state) {
        for (const Entity entity : entities) {
            world.Get<Frozen>(entity);
        }
        for (const Entity entity : entities) {
            world.Remove<Frozen>(entity);
        }
    }
    state.SetItemsProcessed(state.iterations() * ChurnEntities * 2);
}
BENCHMARK(BM_AddRemoveMarker);

// Creates entities with two components and destroys them, with filters watching both types.
void BM_CreateDestroy(benchmark::State& state) {
    World world;
    // Both filters exist before the first entity does, so each creation and destruction has to
    // update them.
    world.GetFilter<Include<Position>>();
    world.GetFilter<Include<Position, Velocity>>();
    // Allocated once outside the timed loop; each pass overwrites the old handles, whose entities
    // are already destroyed.
    std::vector<Entity> entities(ChurnEntities);
    for (auto _ : state) {
        for (Entity& entity : entities) {
            entity = world.NewEntity();
            world.Get<Position>(entity);
            world.Get<Velocity>(entity);
        }
        for (const Entity entity : entities) {
            world.Destroy(entity);
        }
    }
    // One item is a whole life: creation, two added components and destruction.
    state.SetItemsProcessed(state.iterations() * ChurnEntities);
}
BENCHMARK(BM_CreateDestroy);

// Raises an add-event on every entity, then one reactive pass handles and removes them all.
void BM_ReactiveRun(benchmark::State& state) {
    World world;
    std::vector<Entity> entities;
    // Entities and their Camera are made once, untimed, and stay for all passes; only the event
    // comes and goes.
    for (int i = 0; i < ReactiveEvents; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Camera>(entities.back());
    }
    auto& events = world.GetFilter<Include<EventAddComponent<Camera>>>();
    for (auto _ : state) {
        for (const Entity entity : entities) {
            world.Get<EventAddComponent<Camera>>(entity);
        }
        // Read after the events are raised, since the filter is empty before that, and before the
        // loop starts removing them.
        const std::size_t count = events.GetEntitiesCount();
        // Held while the loop removes the very component this filter selects by. Walking by index
        // up to a fixed count relies on the list not shifting meanwhile. The lock ends with the
        // pass, so the next round of events is raised without it.
        FilterLock lock(events);
        for (std::size_t i = 0; i < count; ++i) {
            const Entity entity = events.GetEntity(i);
            // Each entity's Zoom grows by one per pass.
            ++world.Get<Camera>(entity).Zoom;
            world.Remove<EventAddComponent<Camera>>(entity);
        }
    }
    state.SetItemsProcessed(state.iterations() * ReactiveEvents);
}
BENCHMARK(BM_ReactiveRun);

// The shape of a one-frame event: a tag put on every entity, one pass over the tagged ones, then
// the group's one-frame entry clears the tag everywhere. The entities keep another component,
// so clearing the tag destroys none of them.
void BM_OneFrameTag(benchmark::State& state) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < TaggedEntities; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Camera>(entities.back());
    }
    auto& tagged = world.GetFilter<Include<Frozen>>();
    for (auto _ : state) {
        for (const Entity entity : entities) {
            world.Get<Frozen>(entity);
        }
        std::uint32_t sum = 0;
        const std::size_t count = tagged.GetEntitiesCount();
        for (std::size_t i = 0; i < count; ++i) {
            sum += tagged.GetEntity(i).GetIndex();
        }
        benchmark::DoNotOptimize(sum);
        world.RemoveAll<Frozen>();
    }
    state.SetItemsProcessed(state.iterations() * TaggedEntities);
}
BENCHMARK(BM_OneFrameTag);

// The same work with plain arrays, the floor the tag is measured against: a flag per entity (so
// that "has it" is one read, as in the world) and the list of tagged entities in tagging order.
void BM_OneFrameTagPlainArrays(benchmark::State& state) {
    std::vector<std::uint8_t> flags(TaggedEntities, 0);
    std::vector<std::uint32_t> tagged;
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(TaggedEntities); ++i) {
            if (flags[i] == 0) {
                flags[i] = 1;
                tagged.push_back(i);
            }
        }
        std::uint32_t sum = 0;
        for (const std::uint32_t index : tagged) {
            sum += index;
        }
        benchmark::DoNotOptimize(sum);
        for (const std::uint32_t index : tagged) {
            flags[index] = 0;
        }
        tagged.clear();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TaggedEntities);
}
BENCHMARK(BM_OneFrameTagPlainArrays);

}  // namespace

// Supplies main, which runs the benchmarks registered above through the BENCHMARK macro.
BENCHMARK_MAIN();
