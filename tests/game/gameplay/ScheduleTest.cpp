// The gameplay block in the level schedule: its twelve systems between the position sync and
// the delayed clean-up, in order, with the two trigger listeners torn down with the scope.

#include <gtest/gtest.h>

#include "game/gameplay/CameraFollowingUpdateSystem.h"
#include "game/gameplay/CameraInitSystem.h"
#include "game/gameplay/ClueDistanceSystem.h"
#include "game/gameplay/CuttingSystem.h"
#include "game/gameplay/DeathZoneInitSystem.h"
#include "game/gameplay/EyesFollowingSystem.h"
#include "game/gameplay/HookDistanceSystem.h"
#include "game/gameplay/LevelEndSystem.h"
#include "game/gameplay/LevelStartSystem.h"
#include "game/gameplay/RopeConnectSystem.h"
#include "game/gameplay/RopeViewSystem.h"
#include "game/gameplay/TowerInitSystem.h"
#include "game/world/CleanUpSystem.h"
#include "game/world/DelayCleanUpSystem.h"
#include "game/world/EcsMainBootstrap.h"
#include "game/world/PositionRotationTranslateSystem.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

// Starts a small level and inspects the schedule its scope has built, instead of what the systems
// do. The bootstrap is reached through the scope's tickable, and a system's place is found by
// resolving that system and asking for its run entry. The second test watches the trigger
// subscriptions that appear once the level runs and must go when the scope is disposed.
class ScheduleTest : public ::testing::Test {
protected:
    template <typename T>
    std::size_t EntryOf() const {
        // Looks up the instance the scope resolves, so a system has to be resolvable under its own
        // type to be found.
        return Bootstrap().Systems().FindRunEntry(harness.Resolve<T>());
    }
    EcsMainBootstrap& Bootstrap() const {
        // Relies on the tickable that the scope resolves being the bootstrap.
        return *dynamic_cast<EcsMainBootstrap*>(&harness.Resolve<kit::di::ITickable>());
    }

    fixtures::GameplayHarness harness;
    fixtures::SmallLevel level{harness};
};

TEST_F(ScheduleTest, TheTwentyThreeSystemsRunInTheirFixedOrder) {
    harness.Start();

    EXPECT_EQ(Bootstrap().Systems().GetRunEntriesCount(), 27U);
    // Entries count from zero, so the gameplay systems take 6 to 17. A system inserted among them
    // moves every later index and the totals too.
    EXPECT_EQ(EntryOf<PositionRotationTranslateSystem>(), 5U);
    EXPECT_EQ(EntryOf<CameraInitSystem>(), 6U);
    EXPECT_EQ(EntryOf<TowerInitSystem>(), 7U);
    EXPECT_EQ(EntryOf<DeathZoneInitSystem>(), 8U);
    EXPECT_EQ(EntryOf<LevelStartSystem>(), 9U);
    EXPECT_EQ(EntryOf<CameraFollowingUpdateSystem>(), 10U);
    EXPECT_EQ(EntryOf<CuttingSystem>(), 11U);
    EXPECT_EQ(EntryOf<HookDistanceSystem>(), 12U);
    EXPECT_EQ(EntryOf<ClueDistanceSystem>(), 13U);
    EXPECT_EQ(EntryOf<RopeConnectSystem>(), 14U);
    EXPECT_EQ(EntryOf<RopeViewSystem>(), 15U);
    EXPECT_EQ(EntryOf<EyesFollowingSystem>(), 16U);
    EXPECT_EQ(EntryOf<LevelEndSystem>(), 17U);
    EXPECT_EQ(EntryOf<DelayCleanUpSystem>(), 18U);
    EXPECT_EQ(EntryOf<CleanUpSystem>(), 22U);
    // Smaller than the 27 run entries above, so the two totals can't be swapped for one another.
    EXPECT_EQ(harness.Scope->ResolveAll<IEcsUpdateSystem>().size(), 22U);
}

TEST_F(ScheduleTest, TheTriggerListenersEndWithTheLevelScope) {
    harness.Start();
    // The init systems are run entries themselves, so a frame has to pass for them to have done
    // their work.
    harness.Frame();
    // The collider belongs to the scene object and not to the scope, so the reference can still be
    // read after the scope is disposed.
    const engine::Collider& zone =
        *level.DeathZone->GetGameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(level.Tower.Trigger->TriggerEnterSubscriberCount(), 1U);
    EXPECT_EQ(zone.TriggerEnterSubscriberCount(), 1U);

    harness.Scope->Dispose();

    EXPECT_EQ(level.Tower.Trigger->TriggerEnterSubscriberCount(), 0U);
    EXPECT_EQ(zone.TriggerEnterSubscriberCount(), 0U);
}

}  // namespace
}  // namespace game
