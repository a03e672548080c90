// A scene change releases the level it leaves: fifty trips into Level_3 and back to the main menu
// through the game's scene loading leave as many scene objects, physics bodies, tweens, timers and
// signal subscriptions alive as there were before the first trip, and each visit of the level
// starts from the same ECS world.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

constexpr int Trips = 50;
// Frames a scene runs after its scope started before it is counted or left: long enough for the
// black screen to close and the level's camera glide to begin, the same for every visit.
constexpr int SettleFrames = 30;
constexpr const char* Menu = "MainMenu";
constexpr const char* Level = "Level_3";

struct LiveCounts {
    std::size_t Objects = 0;
    std::size_t Bodies = 0;
    std::size_t Colliders = 0;
    int Tweens = 0;
    std::size_t Timers = 0;
    std::size_t Subscriptions = 0;

    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
    friend std::ostream& operator<<(std::ostream& out, const LiveCounts& c) {
        return out << "{objects " << c.Objects << ", bodies " << c.Bodies << ", colliders "
                   << c.Colliders << ", tweens " << c.Tweens << ", timers " << c.Timers
                   << ", subscriptions " << c.Subscriptions << "}";
    }
};

class SceneReleaseTest : public ::testing::Test {
protected:
    LiveCounts Count() {
        engine::SceneRuntime& runtime = game.Host.Runtime();
        const engine::PhysicsWorld* physics = runtime.GetService<engine::PhysicsWorld>();
        const kit::tween::TweenManager* tweens = runtime.GetService<kit::tween::TweenManager>();
        const kit::rx::FrameScheduler* timers = runtime.GetService<kit::rx::FrameScheduler>();
        return LiveCounts{
            .Objects = runtime.LiveObjectCount(),
            .Bodies = physics->BodyCount(),
            .Colliders = physics->ColliderCount(),
            .Tweens = tweens->ActiveCount(),
            .Timers = timers->ActiveCount(),
            .Subscriptions =
                game.Host.Project().Resolve<kit::signals::SignalBus>().SubscriptionCount(),
        };
    }

    /// Asks the loading manager for scene and runs until it alone runs, past the black screen,
    /// then SettleFrames more.
    ::testing::AssertionResult Visit(const std::string& scene, const std::string& left) {
        game.Loading().LoadScene(scene);
        const bool arrived = game.RunUntil([&] {
            return game.SceneScope(scene) != nullptr && !game.BlackScreenOpen() &&
                   game.Host.Scenes().GetSceneByName(left) == nullptr;
        });
        if (!arrived) {
            return ::testing::AssertionFailure() << "the change to " << scene << " did not end";
        }
        game.Frames(SettleFrames);
        return ::testing::AssertionSuccess();
    }

    std::size_t LevelEntities() { return game.Level().Resolve<kit::ecs::World>().GetAliveCount(); }

    ScratchData data{"scene-release"};
    Game game{HeadlessOptions(data.Path(), Menu)};
};

TEST_F(SceneReleaseTest, LeavingALevelFiftyTimesLeavesNothingOfItAlive) {
    // The menu once through the loading manager, so the counts include whatever a scene change
    // itself keeps for the rest of the run.
    ASSERT_TRUE(Visit(Menu, Level));
    const LiveCounts before = Count();
    ASSERT_GT(before.Objects, 0u);

    std::size_t firstVisitEntities = 0;
    LiveCounts inLevel;
    for (int trip = 1; trip <= Trips; ++trip) {
        ASSERT_TRUE(Visit(Level, Menu)) << "trip " << trip;
        const std::size_t entities = LevelEntities();
        if (trip == 1) {
            firstVisitEntities = entities;
            inLevel = Count();
            // Otherwise the level would not show what it leaves behind.
            ASSERT_GT(inLevel.Bodies, before.Bodies);
            ASSERT_GT(inLevel.Objects, before.Objects);
            ASSERT_GT(entities, 0u);
        } else {
            ASSERT_EQ(entities, firstVisitEntities) << "ECS entities on trip " << trip;
            ASSERT_EQ(Count(), inLevel) << "in the level on trip " << trip;
        }
        ASSERT_TRUE(Visit(Menu, Level)) << "trip " << trip;
        ASSERT_EQ(Count(), before) << "after leaving the level on trip " << trip;
    }
}

}  // namespace
}  // namespace app::testing
