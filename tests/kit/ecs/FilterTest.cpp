/*
 * Checks which entities a filter holds, in what order, and what its Get calls return, as
 * components are added and removed and entities destroyed. Most tests build entities through the
 * fixture's MakeA, change them through the world, and compare the filter's contents by way of
 * Members. Without a lock a change shows at once; under a lock the visible entries stay fixed and
 * changes wait in a queue that the outermost unlock replays in order. The expected orders follow
 * from two rules: a joiner is appended, and a leaver's place is taken by the last entry.
 */
#include "kit/ecs/Filter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/ecs/World.h"

namespace kit::ecs {
namespace {

struct A {
    int Value = 0;
};
struct B {
    float Value = 0.0f;
};
struct C {};  // marker

using ::testing::ElementsAre;

// Copies the entries in filter order, so tests can check positions as well as membership. Taking
// the base class lets one helper serve filters with different lists.
std::vector<Entity> Members(const FilterBase& filter) {
    std::vector<Entity> members;
    for (std::size_t i = 0; i < filter.GetEntitiesCount(); ++i) {
        members.push_back(filter.GetEntity(i));
    }
    return members;
}

// Each test gets a fresh world, so filters, entities and reused indexes do not carry over between
// tests.
class FilterTest : public ::testing::Test {
protected:
    // An entity with an A of the given value, so that data shows which entity an index holds.
    Entity MakeA(int value) {
        const Entity entity = world.NewEntity();
        world.Get<A>(entity).Value = value;
        return entity;
    }

    World world;
};

TEST_F(FilterTest, SameListsGiveTheSameFilterOtherListsAnother) {
    auto& first = world.GetFilter<Include<A>>();
    auto& again = world.GetFilter<Include<A>, Exclude<>>();
    auto& excluding = world.GetFilter<Include<A>, Exclude<C>>();

    EXPECT_EQ(&first, &again);
    // The two filters have different static types, so their addresses are compared through the
    // common base.
    EXPECT_NE(static_cast<FilterBase*>(&first), static_cast<FilterBase*>(&excluding));
}

// Every filter's membership must equal its predicate after any add or remove from any state.
TEST_F(FilterTest, MembershipFollowsIncludeAndExcludeListsThroughEveryChange) {
    struct Case {
        const char* Name;
        FilterBase* Filter;
        std::function<bool(bool, bool, bool)> Expected;  // has A, has B, has C
    };
    // The filters are made before the entities, so this exercises the updates made on each change,
    // not the search that fills a filter made late.
    const std::vector<Case> cases = {
        {"A", &world.GetFilter<Include<A>>(), [](bool a, bool, bool) { return a; }},
        {"A,B", &world.GetFilter<Include<A, B>>(), [](bool a, bool b, bool) { return a && b; }},
        {"A-C", &world.GetFilter<Include<A>, Exclude<C>>(),
         [](bool a, bool, bool c) { return a && !c; }},
        {"C-A,B", &world.GetFilter<Include<C>, Exclude<A, B>>(),
         [](bool a, bool b, bool c) { return c && !a && !b; }},
        {"A,C-B", &world.GetFilter<Include<A, C>, Exclude<B>>(),
         [](bool a, bool b, bool c) { return a && c && !b; }},
    };
    // Get adds a missing component and Remove accepts an absent one, so the caller need not know
    // the current state. The cast to void gives both branches of the conditional the same type.
    const auto set = [&](Entity e, int bit, bool on) {
        if (bit == 0) {
            on ? static_cast<void>(world.Get<A>(e)) : world.Remove<A>(e);
        } else if (bit == 1) {
            on ? static_cast<void>(world.Get<B>(e)) : world.Remove<B>(e);
        } else {
            on ? static_cast<void>(world.Get<C>(e)) : world.Remove<C>(e);
        }
    };
    struct Anchor {};  // keeps the entity alive when all of A, B, C are gone
    // Bits 0, 1 and 2 of start stand for A, B and C. Eight start states times three toggles covers
    // all 24 single-component changes.
    for (int start = 0; start < 8; ++start) {
        for (int bit = 0; bit < 3; ++bit) {
            const Entity entity = world.NewEntity();
            world.Get<Anchor>(entity);
            for (int b = 0; b < 3; ++b) {
                set(entity, b, ((start >> b) & 1) != 0);
            }
            // Flips just the tested bit. With start 5 (A and C) and bit 1, end is 5 ^ 2 = 7: B is
            // added, so the entity must join "A,B" and leave "A,C-B".
            const int end = start ^ (1 << bit);
            set(entity, bit, ((end >> bit) & 1) != 0);
            for (const Case& c : cases) {
                const std::vector<Entity> members = Members(*c.Filter);
                const bool member =
                    std::find(members.begin(), members.end(), entity) != members.end();
                EXPECT_EQ(member, c.Expected((end & 1) != 0, (end & 2) != 0, (end & 4) != 0))
                    << "filter " << c.Name << ", from state " << start << " toggling bit " << bit;
            }
            // Destroying must also take the entity out of the filters; the check after the loops
            // relies on it.
            world.Destroy(entity);
        }
    }
    for (const Case& c : cases) {
        EXPECT_TRUE(c.Filter->IsEmpty()) << c.Name;
    }
}

// GetFilter has to search the existing entities here, because their components were added before
// the filter existed. The excluded entity leaves no gap: index 1 is the third one made, with value
// 3.
TEST_F(FilterTest, AFilterMadeLateFindsTheEntitiesThatExist) {
    const Entity first = MakeA(1);
    const Entity excluded = MakeA(2);
    world.Get<C>(excluded);
    const Entity second = MakeA(3);

    auto& filter = world.GetFilter<Include<A>, Exclude<C>>();

    EXPECT_THAT(Members(filter), ElementsAre(first, second));
    EXPECT_EQ(filter.Get1(1).Value, 3);
}

TEST_F(FilterTest, MembersAreAppendedAndALeaverIsReplacedByTheLast) {
    auto& filter = world.GetFilter<Include<A>>();
    std::vector<Entity> e;
    for (int i = 0; i < 5; ++i) {
        e.push_back(MakeA(i));
    }
    EXPECT_THAT(Members(filter), ElementsAre(e[0], e[1], e[2], e[3], e[4]));

    // Index 1 is freed and e[4], the last entry, moves into it; the rest keep their places. Code
    // that keeps an index across an unlocked removal may therefore read another entity.
    world.Remove<A>(e[1]);
    EXPECT_THAT(Members(filter), ElementsAre(e[0], e[4], e[2], e[3]));
    world.Destroy(e[3]);  // the last leaves: nothing moves
    EXPECT_THAT(Members(filter), ElementsAre(e[0], e[4], e[2]));

    // Data follows its entity through the moves.
    for (std::size_t i = 0; i < filter.GetEntitiesCount(); ++i) {
        EXPECT_EQ(filter.Get1(i).Value, world.Get<A>(filter.GetEntity(i)).Value);
    }
    EXPECT_EQ(filter.Get1(1).Value, 4);
}

TEST_F(FilterTest, GetReadsEachIncludedDataTypeAndSkipsMarkers) {
    const Entity entity = MakeA(5);
    world.Get<C>(entity);
    world.Get<B>(entity).Value = 2.5f;
    // The numbered getters count positions in the Include list, markers included: C is 1, A is 2
    // and B is 3. That is why A is read with Get2 although only two data columns exist.
    auto& filter = world.GetFilter<Include<C, A, B>>();
    static_assert(std::remove_reference_t<decltype(filter)>::DataColumns == 2);

    ASSERT_EQ(filter.GetEntitiesCount(), 1U);
    EXPECT_EQ(filter.Get<A>(0).Value, 5);
    EXPECT_EQ(filter.Get2(0).Value, 5);
    EXPECT_EQ(filter.Get3(0).Value, 2.5f);
    filter.Get<B>(0).Value = 4.0f;  // a reference to the entity's own component
    EXPECT_EQ(world.Get<B>(entity).Value, 4.0f);
}

// The iteration lock, as a reactive pass over the filter uses it.
TEST_F(FilterTest, DuringALockAJoinerIsNotVisitedAndALeaverIsStillVisited) {
    auto& filter = world.GetFilter<Include<A>>();
    const Entity first = MakeA(10);
    const Entity second = MakeA(20);
    const Entity third = MakeA(30);

    std::vector<int> visited;
    Entity joiner;
    {
        // The lock keeps this count at 3 for the whole pass, whatever the loop body adds or
        // removes.
        const std::size_t count = filter.GetEntitiesCount();
        FilterLock lock(filter);
        for (std::size_t i = 0; i < count; ++i) {
            visited.push_back(filter.Get1(i).Value);
            // Runs at index 0, while second is still ahead at index 1, so the pass must reach an
            // entry that has already left.
            if (filter.GetEntity(i) == first) {
                world.Remove<A>(second);  // leaves, still visited below with its last value
                joiner = MakeA(40);       // joins, not visited by this pass
            }
            ASSERT_EQ(filter.GetEntitiesCount(), 3U);
        }
    }

    EXPECT_THAT(visited, ElementsAre(10, 20, 30));
    // A was its only component, and removing the last component ends the entity.
    EXPECT_FALSE(world.IsAlive(second));
    // Replay: second leaves and third moves into its place, then joiner is appended.
    EXPECT_THAT(Members(filter), ElementsAre(first, third, joiner));
}

// The queue holds three changes: entity leaves, other joins, entity joins again. Replaying them
// empties the filter and then appends other and entity, so entity ends behind an entity made after
// it.
TEST_F(FilterTest, ALeaversRemovedComponentStaysReadableUntilTheLockEnds) {
    auto& filter = world.GetFilter<Include<A>>();
    const Entity entity = MakeA(7);
    world.Get<C>(entity);  // keeps the entity alive without A

    filter.Lock();
    world.Remove<A>(entity);
    // If the removed component's slot were reused at once, the read of index 0 below would give 99
    // instead of 7.
    const Entity other = MakeA(99);  // must not take the held slot
    EXPECT_FALSE(world.Has<A>(entity));
    EXPECT_EQ(filter.GetEntity(0), entity);
    EXPECT_EQ(filter.Get1(0).Value, 7);
    world.Get<A>(entity).Value = 8;  // added back: a new zero component, reached via the world
    EXPECT_EQ(filter.Get1(0).Value, 7);
    filter.Unlock();

    EXPECT_THAT(Members(filter), ElementsAre(other, entity));
    EXPECT_EQ(filter.Get1(0).Value, 99);
    EXPECT_EQ(filter.Get1(1).Value, 8);
}

TEST_F(FilterTest, ChangesApplyInOrderAtTheOutermostUnlock) {
    auto& filter = world.GetFilter<Include<A>, Exclude<C>>();
    const Entity stays = MakeA(1);
    const Entity leaves = MakeA(2);
    const Entity bounces = MakeA(3);

    // Locks nest: two Lock calls need two Unlock calls, and only the one that brings the depth
    // back to zero applies the queue.
    filter.Lock();
    filter.Lock();
    const Entity joins = MakeA(4);
    world.Get<C>(leaves);      // excluded: leaves
    world.Get<C>(bounces);     // leaves ...
    world.Remove<C>(bounces);  // ... and comes back: ends at the back
    const Entity comesAndGoes = MakeA(5);
    world.Get<C>(comesAndGoes);
    filter.Unlock();
    EXPECT_THAT(Members(filter), ElementsAre(stays, leaves, bounces))
        << "inner unlock applies nothing";
    EXPECT_TRUE(filter.IsLocked());
    filter.Unlock();

    // Replayed: joins appended; leaves swapped out by joins; bounces out and back in at the end;
    // comesAndGoes neither in nor out.
    EXPECT_FALSE(filter.IsLocked());
    EXPECT_THAT(Members(filter), ElementsAre(stays, joins, bounces));
}

// The new entity has the same index as the destroyed one but another generation, so the old handle
// compares as dead while index 0 still shows it with its value 1. On unlock doomed leaves, kept
// moves to the front and reused is appended.
TEST_F(FilterTest, DestroyedDuringALockIsVisitedThroughAStaleHandleThenDropped) {
    auto& filter = world.GetFilter<Include<A>>();
    const Entity doomed = MakeA(1);
    const Entity kept = MakeA(2);

    filter.Lock();
    world.Destroy(doomed);
    const Entity reused = MakeA(3);  // takes the freed index
    ASSERT_EQ(reused.GetIndex(), doomed.GetIndex());
    EXPECT_EQ(filter.GetEntitiesCount(), 2U);
    EXPECT_EQ(filter.GetEntity(0), doomed);
    EXPECT_FALSE(world.IsAlive(filter.GetEntity(0)));
    EXPECT_EQ(filter.Get1(0).Value, 1);
    filter.Unlock();

    EXPECT_THAT(Members(filter), ElementsAre(kept, reused));
    EXPECT_EQ(filter.Get1(1).Value, 3);
}

// The queue sees one index join, leave and join again for two different entities. Matching by
// index alone could leave the dead handle or its value 2 in the filter; the checks demand the
// successor and its 3.
TEST_F(FilterTest, AJoinerDestroyedDuringTheLockNeverShowsUpEvenIfItsIndexIsReused) {
    auto& filter = world.GetFilter<Include<A>>();
    const Entity kept = MakeA(1);

    filter.Lock();
    const Entity brief = MakeA(2);
    world.Destroy(brief);
    const Entity successor = MakeA(3);
    ASSERT_EQ(successor.GetIndex(), brief.GetIndex());
    filter.Unlock();

    EXPECT_THAT(Members(filter), ElementsAre(kept, successor));
    EXPECT_EQ(filter.Get1(1).Value, 3);
}

// The lock belongs to one filter, not to the world. The same removal is held back in the locked
// filter, which still reports one entry, and is applied at once in the other.
TEST_F(FilterTest, OneLockedFilterDoesNotDelayAnother) {
    auto& locked = world.GetFilter<Include<A>>();
    auto& free = world.GetFilter<Include<A>, Exclude<C>>();
    const Entity entity = MakeA(1);

    FilterLock lock(locked);
    world.Remove<A>(entity);

    EXPECT_EQ(locked.GetEntitiesCount(), 1U);
    EXPECT_TRUE(free.IsEmpty());
}

// An Unlock with no matching Lock is an error, not a no-op. The guard's destructor runs while the
// exception unwinds, so the filter is not left locked and the entity added before the throw still
// joins.
TEST_F(FilterTest, UnlockWithoutLockThrowsAndTheGuardUnlocksOnException) {
    auto& filter = world.GetFilter<Include<A>>();
    EXPECT_THROW(filter.Unlock(), std::logic_error);

    const auto iterate = [&] {
        FilterLock lock(filter);
        MakeA(1);
        throw std::runtime_error("system failed");
    };
    EXPECT_THROW(iterate(), std::runtime_error);

    EXPECT_FALSE(filter.IsLocked());
    EXPECT_EQ(filter.GetEntitiesCount(), 1U);  // the queued change still applied
}

}  // namespace
}  // namespace kit::ecs
