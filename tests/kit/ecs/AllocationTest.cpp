// A steady-state frame must not touch the heap. This file replaces the global operator new and
// delete of the test program with counting ones; the count is read only around the runs below.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "kit/ecs/Components.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"

#include "tests/support/CountingAllocator.h"

namespace kit::ecs {
namespace {

struct Position {
    float X = 0.0f;
};
struct Velocity {
    float X = 0.0f;
};
struct Frozen {};
struct Camera {
    int Zoom = 0;
};
struct Pointer {
    float X = 0.0f;
};

constexpr int EntityCount = 64;

// Churns components and entities the way a level's frame does: input entities that live one
// run, events raised on several entities, data components added and removed, an entity made and
// destroyed.
class ChurnSystem : public IEcsRunSystem {
public:
    void Inject(World& world) override {
        _world = &world;
        for (int i = 0; i < EntityCount; ++i) {
            const Entity entity = world.NewEntity();
            world.Get<Position>(entity);
            world.Get<Camera>(entity);
            _entities.push_back(entity);
        }
    }
    void Run() override {
        ++_frame;
        _world->Get<Pointer>(_world->NewEntity()).X = static_cast<float>(_frame);
        for (std::size_t i = 0; i < _entities.size(); ++i) {
            const Entity entity = _entities[i];
            if ((i + _frame) % 3 == 0) {
                _world->Get<EventAddComponent<Camera>>(entity);
            }
            if ((i + _frame) % 2 == 0) {
                _world->Get<Velocity>(entity).X = 1.0f;
            } else {
                _world->Remove<Velocity>(entity);
            }
            if ((i + _frame) % 5 == 0) {
                _world->Get<Frozen>(entity);
            } else {
                _world->Remove<Frozen>(entity);
            }
        }
        const Entity temporary = _world->NewEntity();
        _world->Get<Position>(temporary);
        _world->Get<Velocity>(temporary);
        _world->Destroy(temporary);
    }

private:
    World* _world = nullptr;
    std::vector<Entity> _entities;
    std::size_t _frame = 0;
};

class MoveSystem : public IEcsRunSystem {
public:
    void Inject(World& world) override {
        _moving = &world.GetFilter<Include<Position, Velocity>, Exclude<Frozen>>();
    }
    void Run() override {
        FilterLock lock(*_moving);
        for (std::size_t i = 0; i < _moving->GetEntitiesCount(); ++i) {
            _moving->Get1(i).X += _moving->Get2(i).X;
            ++Moves;
        }
    }
    std::size_t Moves = 0;

private:
    Filter<Include<Position, Velocity>, Exclude<Frozen>>* _moving = nullptr;
};

// A reactive pass that also raises the event on a neighbour, so the lock queues entries.
class CameraReactionSystem : public IEcsRunSystem {
public:
    void Inject(World& world) override {
        _world = &world;
        _events = &world.GetFilter<Include<EventAddComponent<Camera>>>();
    }
    void Run() override {
        const std::size_t count = _events->GetEntitiesCount();
        FilterLock lock(*_events);
        for (std::size_t i = 0; i < count; ++i) {
            const Entity entity = _events->GetEntity(i);
            ++_world->Get<Camera>(entity).Zoom;
            const Entity neighbour(entity.GetIndex() ^ 1U, entity.GetGeneration(), _world);
            if (_world->IsAlive(neighbour)) {
                _world->Get<EventAddComponent<Camera>>(neighbour);
            }
            _world->Remove<EventAddComponent<Camera>>(entity);
            ++Reactions;
        }
    }
    std::size_t Reactions = 0;

private:
    World* _world = nullptr;
    Filter<Include<EventAddComponent<Camera>>>* _events = nullptr;
};

TEST(AllocationTest, SteadyStateRunsAllocateNothing) {
    World world;
    SystemGroup group(world);
    ChurnSystem churn;
    MoveSystem move;
    CameraReactionSystem reaction;
    group.Add(churn).Add(move).Add(reaction).OneFrame<Pointer>();
    group.Init();
    for (int frame = 0; frame < 100; ++frame) {  // warm-up: every array reaches its size
        group.Run();
    }
    const std::size_t movesBefore = move.Moves;
    const std::size_t reactionsBefore = reaction.Reactions;

    const std::size_t before = allocationCount.load();
    for (int frame = 0; frame < 1000; ++frame) {
        group.Run();
    }
    const std::size_t allocations = allocationCount.load() - before;

    EXPECT_EQ(allocations, 0U);
    EXPECT_GT(move.Moves, movesBefore) << "the runs did iterate";
    EXPECT_GT(reaction.Reactions, reactionsBefore) << "the runs did react";
    EXPECT_TRUE(world.GetFilter<Include<Pointer>>().IsEmpty());
}

// Guards the test above: a replacement that never counted would pass it too.
TEST(AllocationTest, TheCounterSeesTheWorldsFirstAllocations) {
    const std::size_t before = allocationCount.load();
    World world;
    world.Get<Position>(world.NewEntity());
    EXPECT_GT(allocationCount.load(), before);
}

}  // namespace
}  // namespace kit::ecs
