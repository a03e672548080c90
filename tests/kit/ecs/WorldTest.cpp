/*
 * Checks how entities, components and filters behave together when components are added, removed,
 * cleared in bulk or destroyed. Each test builds its own World, changes it through Get, Remove,
 * RemoveAll or Destroy, and reads the outcome back through Has, TryGet, IsAlive and the filters.
 * Two rules run through the tests: an entity goes away with its last component, so a second
 * component is often added just to keep it alive, and a handle is valid for one generation of its
 * index. The filter tests also fix the order of members, which depends on the order of joining and
 * on the last member filling a gap.
 */
#include "kit/ecs/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ecs/Components.h"

namespace kit::ecs {
namespace {

// Besides holding data, this is the component many tests add so that an entity survives the
// removal of another one.
struct Position {
    float X = 0.0f;
    float Y = 0.0f;
};
struct Health {
    int Value;  // no initialiser: value-initialisation must still zero it
};
// Owns a string and a vector, so a slot that was not reset would show its old contents.
struct Named {
    std::string Text;
    std::vector<int> Values;
};
// Has no data: its presence is all there is to test, through Has, TryGet or a filter.
struct Tag {};

using ::testing::HasSubstr;

// Get adds the component when it is absent and otherwise returns the stored one, so values written
// through its reference are found by later calls.
TEST(WorldTest, GetAddsAValueInitialisedComponentOnceAndKeepsItsValues) {
    World world;
    const Entity entity = world.NewEntity();

    EXPECT_FALSE(world.Has<Health>(entity));
    EXPECT_EQ(world.Get<Health>(entity).Value, 0);
    EXPECT_EQ(world.Get<Position>(entity).X, 0.0f);
    EXPECT_TRUE(world.Get<Named>(entity).Text.empty());
    world.Get<Health>(entity).Value = 7;
    world.Get<Named>(entity).Text = "rope";

    EXPECT_TRUE(world.Has<Health>(entity));
    EXPECT_EQ(world.Get<Health>(entity).Value, 7);
    EXPECT_EQ(entity.Get<Named>().Text, "rope");
    // The addresses are compared, not the values: both calls must lead to the same stored object,
    // not to a copy.
    EXPECT_EQ(world.TryGet<Health>(entity), &world.Get<Health>(entity));
    EXPECT_EQ(world.TryGet<Tag>(entity), nullptr);
    EXPECT_FALSE(world.Has<Tag>(entity));  // TryGet does not add
}

// A freed slot is reused by the next entity; it must come back zeroed whatever the type holds.
template <typename T>
class ReusedSlotTest : public ::testing::Test {};
struct Counter {
    int Value = 0;
    std::shared_ptr<int> Resource;  // makes the type non-trivial
};
using SlotTypes = ::testing::Types<Health, Named, Counter>;
// The test below is run once for each type: a plain struct with no initialiser, one with owning
// containers, and one with an initialiser and a shared pointer.
TYPED_TEST_SUITE(ReusedSlotTest, SlotTypes);

TYPED_TEST(ReusedSlotTest, ReusedSlotIsZeroAgain) {
    World world;
    const Entity first = world.NewEntity();
    // The tag keeps the first entity alive after the removal. The second entity then has another
    // index, and what gets reused is the component's slot, not the entity.
    world.Get<Tag>(first);
    TypeParam& dirty = world.Get<TypeParam>(first);
    if constexpr (std::is_same_v<TypeParam, Named>) {
        dirty.Text = "old";
        dirty.Values = {1, 2};
    } else {
        dirty.Value = 42;
    }
    world.Remove<TypeParam>(first);

    const Entity second = world.NewEntity();
    const TypeParam& fresh = world.Get<TypeParam>(second);
    if constexpr (std::is_same_v<TypeParam, Named>) {
        EXPECT_TRUE(fresh.Text.empty());
        EXPECT_TRUE(fresh.Values.empty());
    } else {
        EXPECT_EQ(fresh.Value, 0);
    }
}

// The count is two while both the test and the component hold the resource. The tag keeps the
// entity alive, so the drop to one comes from removing the component and not from destroying its
// entity.
TEST(WorldTest, RemovedComponentReleasesWhatItHeld) {
    World world;
    const Entity entity = world.NewEntity();
    world.Get<Tag>(entity);
    auto resource = std::make_shared<int>(1);
    world.Get<Counter>(entity).Resource = resource;
    ASSERT_EQ(resource.use_count(), 2);

    world.Remove<Counter>(entity);

    EXPECT_EQ(resource.use_count(), 1);
}

// Removing an absent component must not count as removing the last one, which is why Position is
// removed twice while Tag still remains.
TEST(WorldTest, RemovingTheLastComponentDestroysTheEntity) {
    World world;
    const Entity entity = world.NewEntity();
    world.Get<Position>(entity);
    world.Get<Tag>(entity);

    world.Remove<Position>(entity);
    EXPECT_TRUE(world.IsAlive(entity));
    world.Remove<Position>(entity);  // absent: nothing happens
    EXPECT_TRUE(world.IsAlive(entity));
    world.Remove<Tag>(entity);

    EXPECT_FALSE(world.IsAlive(entity));
    EXPECT_EQ(world.GetAliveCount(), 0U);
}

// Being without components is not what ends an entity, but losing the last one is. A new entity
// can therefore be held and filled later, and it counts as alive meanwhile.
TEST(WorldTest, NewEntityWithoutComponentsIsAliveUntilDestroyed) {
    World world;
    const Entity entity = world.NewEntity();
    EXPECT_TRUE(entity.IsAlive());
    EXPECT_EQ(world.GetAliveCount(), 1U);
    entity.Destroy();
    EXPECT_FALSE(entity.IsAlive());
}

TEST(WorldTest, DestroyRemovesEveryComponentAndTheIndexComesBackWithANewGeneration) {
    World world;
    const Entity old = world.NewEntity();
    world.Get<Position>(old).X = 3.0f;
    world.Get<Health>(old).Value = 9;
    world.Get<Tag>(old);

    world.Destroy(old);
    const Entity reused = world.NewEntity();

    // The remaining checks mean something only if the index was really reused, so the test stops
    // here otherwise. With the same index, the generation alone tells the two handles apart.
    ASSERT_EQ(reused.GetIndex(), old.GetIndex());
    EXPECT_NE(reused.GetGeneration(), old.GetGeneration());
    EXPECT_NE(reused, old);
    EXPECT_FALSE(world.IsAlive(old));
    EXPECT_TRUE(world.IsAlive(reused));
    EXPECT_FALSE(world.Has<Position>(reused));
    EXPECT_FALSE(world.Has<Health>(reused));
    EXPECT_FALSE(world.Has<Tag>(reused));
    // Get adds the component anew, so the 3.0 written through the old entity must not come back
    // with the index.
    EXPECT_EQ(world.Get<Position>(reused).X, 0.0f);
}

// Reads through a stale handle report absence, and Remove and Destroy do nothing. Get throws,
// because it would otherwise have to add a component to an entity that is gone or to the new owner
// of its index.
TEST(WorldTest, StaleHandleReadsAsGoneAndGetOnItThrows) {
    World world;
    const Entity stale = world.NewEntity();
    world.Get<Position>(stale);
    world.Destroy(stale);
    const Entity reused = world.NewEntity();
    world.Get<Position>(reused).X = 5.0f;

    EXPECT_FALSE(stale.IsAlive());
    EXPECT_FALSE(world.Has<Position>(stale));  // the reused index has one, the old handle not
    EXPECT_EQ(world.TryGet<Position>(stale), nullptr);
    EXPECT_THAT([&] { world.Get<Position>(stale); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("not alive")));
    // Tearing down a gone entity is allowed and leaves the index's new owner alone.
    world.Remove<Position>(stale);
    world.Destroy(stale);
    EXPECT_TRUE(world.IsAlive(reused));
    EXPECT_EQ(world.Get<Position>(reused).X, 5.0f);
}

TEST(WorldTest, NullAndForeignHandles) {
    World world;
    World other;
    // Indexes start from zero in each world, so this one equals the index of the first entity made
    // in the world under test. The handle must be told apart by its world.
    const Entity foreign = other.NewEntity();
    const Entity null = Entity::Null();

    EXPECT_EQ(null, Entity());
    EXPECT_TRUE(null.IsNull());
    EXPECT_NE(null, world.NewEntity());
    EXPECT_EQ(null.ToString(), "Entity(null)");
    EXPECT_FALSE(null.IsAlive());
    EXPECT_FALSE(null.Has<Tag>());
    EXPECT_FALSE(world.IsAlive(foreign));
    // A null handle has no world to ask, so the call through the handle itself must fail cleanly,
    // as must the call through a world given that handle.
    EXPECT_THAT([&] { null.Get<Tag>(); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("null")));
    EXPECT_THAT([&] { world.Get<Position>(null); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("null handle")));
    EXPECT_THAT([&] { world.Get<Position>(foreign); },
                ::testing::ThrowsMessage<std::logic_error>(HasSubstr("another world")));
}

TEST(WorldTest, MarkersAreHeldWithoutValues) {
    World world;
    const Entity entity = world.NewEntity();
    world.Get<EventAddComponent<Position>>(entity);
    // A second entry for the same marker would survive the single Remove below and keep the entity
    // alive.
    world.Get<EventAddComponent<Position>>(entity);  // getting it again adds nothing

    EXPECT_TRUE(world.Has<EventAddComponent<Position>>(entity));
    EXPECT_FALSE(world.Has<EventRemoveComponent<Position>>(entity));
    world.Remove<EventAddComponent<Position>>(entity);
    EXPECT_FALSE(world.IsAlive(entity));  // it was the only component
}

TEST(WorldTest, GenericComponentsStartEmpty) {
    World world;
    const Entity entity = world.NewEntity();
    EXPECT_FALSE(world.Get<ConditionComponent<Position>>(entity).Value);
    EXPECT_FALSE(world.Get<ListenerComponent<int>>(entity).Action);
    // Checked at compile time: the event marker has no data members and no virtual functions, and
    // the remove event and the listener derive from their common bases.
    static_assert(std::is_empty_v<EventAddComponent<Position>>);
    static_assert(std::is_base_of_v<IEventRemoveComponent, EventRemoveComponent<Position>>);
    static_assert(std::is_base_of_v<IListener, ListenerComponent<int>>);
}

// Three cases in one clear: an entity with nothing else dies, one with another component loses
// just the cleared type, and one that never had the type is untouched.
TEST(WorldTest, RemoveAllTakesTheTypeFromEveryEntityAndDestroysThoseLeftEmpty) {
    World world;
    const Entity alone = world.NewEntity();
    world.Get<Health>(alone);
    const Entity withMore = world.NewEntity();
    world.Get<Health>(withMore);
    world.Get<Position>(withMore);
    const Entity without = world.NewEntity();
    world.Get<Position>(without);

    world.RemoveAll<Health>();
    world.RemoveAll<Named>();  // a type no entity ever had

    EXPECT_FALSE(world.IsAlive(alone));
    EXPECT_TRUE(world.IsAlive(withMore));
    EXPECT_FALSE(world.Has<Health>(withMore));
    EXPECT_TRUE(world.Has<Position>(without));
}

// The members of a filter, as entity indexes in their order.
template <typename F>
std::vector<std::uint32_t> Members(const F& filter) {
    // Generations are left out, so two entities that used the same index at different times look
    // alike here.
    std::vector<std::uint32_t> indexes;
    for (std::size_t i = 0; i < filter.GetEntitiesCount(); ++i) {
        indexes.push_back(filter.GetEntity(i).GetIndex());
    }
    return indexes;
}

TEST(WorldTest, ClearingATagEmptiesItsFiltersAndTheNextTagsComeBackInTheOrderTheyWereAdded) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 4; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Position>(entities.back());
    }
    auto& tagged = world.GetFilter<Include<Tag>>();
    auto& taggedWithHealth = world.GetFilter<Include<Tag, Health>>();
    auto& untagged = world.GetFilter<Include<Position>, Exclude<Tag>>();
    // Holds the tag and nothing else, so the first clear destroys it. It must not turn up in the
    // exclude filter, which also requires Position.
    const Entity onlyTagged = world.NewEntity();
    world.Get<Tag>(onlyTagged);
    // The tags are given out of index order, so that joining order and index order cannot be
    // confused in the checks below.
    for (const std::size_t i : {2U, 0U, 3U}) {
        world.Get<Tag>(entities[i]);
    }
    world.Get<Health>(entities[0]);
    ASSERT_EQ(Members(untagged), (std::vector<std::uint32_t>{1}));
    ASSERT_EQ(taggedWithHealth.GetEntitiesCount(), 1u);

    // The second round begins from the state the first one restored, so anything left over from a
    // clear would change its result. Tagging 2, 0, 3 shrinks the exclude filter from 1, 2, 0, 3 to
    // 1, 3, 0, then 1, 3, then 1.
    for (int round = 0; round < 2; ++round) {
        world.RemoveAll<Tag>();
        EXPECT_TRUE(tagged.IsEmpty());
        EXPECT_TRUE(taggedWithHealth.IsEmpty());
        EXPECT_FALSE(world.Has<Tag>(entities[2]));
        // The tagged ones join the exclude filter in the order they got the tag.
        EXPECT_EQ(Members(untagged), (std::vector<std::uint32_t>{1, 2, 0, 3})) << round;
        EXPECT_FALSE(world.IsAlive(onlyTagged));
        for (const std::size_t i : {2U, 0U, 3U}) {
            world.Get<Tag>(entities[i]);
        }
        EXPECT_EQ(Members(tagged), (std::vector<std::uint32_t>{2, 0, 3})) << round;
        EXPECT_EQ(Members(taggedWithHealth), (std::vector<std::uint32_t>{0})) << round;
        EXPECT_EQ(Members(untagged), (std::vector<std::uint32_t>{1})) << round;
    }
}

// A filter over one type alone takes joiners by a short path that skips the bounds and room
// checks; these rounds grow the entity indexes, the pool and the filter past their first room
// many times over, and take members out from the middle, where wrong places would show.
TEST(WorldTest, ALoneTagFilterKeepsExactMembersAsItsPoolGrowsAndIsCleared) {
    World world;
    auto& tagged = world.GetFilter<Include<Tag>>();
    std::vector<Entity> entities;
    for (int round = 0; round < 3; ++round) {
        // Each round adds more entities, so the indexes run past the filter's places table.
        for (int i = 0; i < 150; ++i) {
            entities.push_back(world.NewEntity());
            world.Get<Position>(entities.back());
        }
        std::vector<std::uint32_t> expected;
        // Counts down to zero without the unsigned index wrapping inside the body. The highest
        // index joins first, so a round needs its full index range from the first joiner on. Two
        // of every three entities are tagged: 100 of 150 in the first round, then 200 of 300 and
        // 300 of 450.
        for (std::size_t i = entities.size(); i-- > 0;) {
            if (i % 3 != 1) {
                world.Get<Tag>(entities[i]);
                expected.push_back(entities[i].GetIndex());
            }
        }
        ASSERT_EQ(Members(tagged), expected) << round;
        // The last member takes the place of each one that leaves.
        for (const std::size_t leaver : {expected.size() / 2, std::size_t{1}}) {
            world.Remove<Tag>(world.GetFilter<Include<Tag>>().GetEntity(leaver));
            expected[leaver] = expected.back();
            expected.pop_back();
        }
        EXPECT_EQ(Members(tagged), expected) << round;
        for (std::size_t i = 0; i < tagged.GetEntitiesCount(); ++i) {
            EXPECT_TRUE(world.Has<Tag>(tagged.GetEntity(i))) << round << " at " << i;
        }
        world.RemoveAll<Tag>();
        EXPECT_TRUE(tagged.IsEmpty()) << round;
        // Position keeps each entity alive through the clear, so none has vanished and its index
        // has not been reused.
        EXPECT_EQ(world.GetAliveCount(), entities.size()) << round;
    }
}

// The index is destroyed and reused while the filter exists, so a filter that kept the first
// generation would hand out a dead handle.
TEST(WorldTest, AFilterMemberNamesTheEntityOfTheIndexsPresentGeneration) {
    World world;
    auto& tagged = world.GetFilter<Include<Tag>>();
    const Entity first = world.NewEntity();
    world.Get<Tag>(first);
    world.Destroy(first);
    const Entity reused = world.NewEntity();
    ASSERT_EQ(reused.GetIndex(), first.GetIndex());
    world.Get<Tag>(reused);

    ASSERT_EQ(tagged.GetEntitiesCount(), 1U);
    EXPECT_EQ(tagged.GetEntity(0), reused);
    EXPECT_NE(tagged.GetEntity(0), first);
    EXPECT_EQ(tagged.GetEntity(0).GetWorld(), &world);
}

// A lone data filter reads each joiner's own slot, also after a clear hands the slots out again
// in another order.
TEST(WorldTest, ALoneDataFilterReadsEachMembersValueAfterTheTypeIsCleared) {
    World world;
    auto& healthy = world.GetFilter<Include<Health>>();
    std::vector<Entity> entities;
    for (int i = 0; i < 40; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Position>(entities.back());
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            // The first round fills upwards and the second downwards, so entities get their slots
            // in the opposite order after the clear.
            const std::size_t pick = round == 0 ? i : entities.size() - 1 - i;
            // The value names both entity and round: index 39 gets 39 in the first round and 139
            // in the second. With 40 entities the remainder by 100 gives the index back.
            world.Get<Health>(entities[pick]).Value = static_cast<int>(pick) + 100 * round;
        }
        ASSERT_EQ(healthy.GetEntitiesCount(), entities.size());
        for (std::size_t i = 0; i < healthy.GetEntitiesCount(); ++i) {
            const Entity member = healthy.GetEntity(i);
            // The first check compares the filter with the world. The second compares it with the
            // value expected for that index, which catches the case where both read the same wrong
            // slot.
            EXPECT_EQ(healthy.Get1(i).Value, world.Get<Health>(member).Value) << round;
            EXPECT_EQ(healthy.Get1(i).Value % 100, static_cast<int>(member.GetIndex())) << round;
        }
        world.RemoveAll<Health>();
    }
}

// Once a second filter watches the type, joiners take the general path into both.
TEST(WorldTest, ATagFilterStopsBeingLoneWhenAnotherFilterWatchesItsType) {
    World world;
    auto& tagged = world.GetFilter<Include<Tag>>();
    std::vector<Entity> entities;
    for (int i = 0; i < 20; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Position>(entities.back());
        if (i < 5) {
            world.Get<Tag>(entities.back());
        }
    }
    // Made after five entities already have the tag, so it has to find its members among the
    // existing entities: 20 less 5 is 15.
    auto& untagged = world.GetFilter<Include<Position>, Exclude<Tag>>();
    ASSERT_EQ(untagged.GetEntitiesCount(), 15U);
    // Each new tag now has two effects: the entity joins one filter and leaves the other. The
    // clear afterwards reverses both for all 20.
    for (std::size_t i = 5; i < entities.size(); ++i) {
        world.Get<Tag>(entities[i]);
    }
    EXPECT_EQ(tagged.GetEntitiesCount(), 20U);
    EXPECT_TRUE(untagged.IsEmpty());
    world.RemoveAll<Tag>();
    EXPECT_TRUE(tagged.IsEmpty());
    EXPECT_EQ(untagged.GetEntitiesCount(), 20U);
}

// Under a lock the component goes at once while the filter keeps its members, so a running loop
// sees a steady count and valid places. Code inside such a loop cannot take membership as proof
// that the component is still there.
TEST(WorldTest, ClearingATagWhileItsFilterIsIteratedWaitsForTheIterationToEnd) {
    World world;
    auto& tagged = world.GetFilter<Include<Tag>>();
    std::vector<Entity> entities;
    for (int i = 0; i < 3; ++i) {
        entities.push_back(world.NewEntity());
        world.Get<Position>(entities.back());
        world.Get<Tag>(entities.back());
    }
    {
        FilterLock lock(tagged);
        world.RemoveAll<Tag>();
        EXPECT_FALSE(world.Has<Tag>(entities[1]));
        EXPECT_EQ(tagged.GetEntitiesCount(), 3u);
        EXPECT_EQ(tagged.GetEntity(2), entities[2]);
    }
    // The delayed removals are carried out when the lock leaves its scope.
    EXPECT_TRUE(tagged.IsEmpty());
    // A new tag after the delayed clear must give exactly one member, with no old entry coming
    // back.
    world.Get<Tag>(entities[1]);
    EXPECT_EQ(Members(tagged), (std::vector<std::uint32_t>{entities[1].GetIndex()}));
}

TEST(WorldTest, ClearingAComponentWithResourcesReleasesThemAndAddsBackZeroValues) {
    World world;
    auto held = std::make_shared<int>(7);
    const Entity entity = world.NewEntity();
    world.Get<Position>(entity);
    // The lambda holds a copy of the pointer, so the use count shows whether the stored action was
    // really destroyed by the clear.
    world.Get<ListenerComponent<int>>(entity).Action = [held](const int&) {};
    ASSERT_EQ(held.use_count(), 2);
    world.RemoveAll<ListenerComponent<int>>();
    EXPECT_EQ(held.use_count(), 1);
    // Position kept the entity alive, so Get may add the listener again, and its action must be
    // empty.
    EXPECT_FALSE(static_cast<bool>(world.Get<ListenerComponent<int>>(entity).Action));
}

// Destroy empties the world but leaves it usable. Handles from before must stay invalid even when
// a new entity takes their index, so the new handle has to differ from the old one.
TEST(WorldTest, DestroyingTheWorldStalesEveryHandleAndEmptiesItsFilters) {
    World world;
    const Entity entity = world.NewEntity();
    world.Get<Position>(entity);
    ASSERT_EQ(world.GetFilter<Include<Position>>().GetEntitiesCount(), 1U);

    world.Destroy();

    EXPECT_FALSE(world.IsAlive(entity));
    EXPECT_EQ(world.GetAliveCount(), 0U);
    EXPECT_EQ(world.GetFilter<Include<Position>>().GetEntitiesCount(), 0U);
    const Entity next = world.NewEntity();
    EXPECT_NE(next, entity);
    EXPECT_EQ(world.Get<Position>(next).X, 0.0f);
}

}  // namespace
}  // namespace kit::ecs
