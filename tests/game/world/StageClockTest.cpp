// The stage, the pause and the two clocks, in a level run by the real bootstrap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameTimerSystem.h"
#include "game/world/IPause.h"
#include "game/world/UidGenerator.h"
#include "kit/ecs/SystemGroup.h"
#include "tests/game/world/fixtures/WorldHarness.h"

namespace game {
namespace {

using kit::ecs::Entity;

// A rope marker that hears about the pause.
class PausableRope : public LinkableViewT<PausableRope, RopeViewBase>, public IPause {
public:
    // Both notices go into one list by name, so a test can check their order and their number
    // together.
    void Pause() override { Calls.push_back("Pause"); }
    void UnPause() override { Calls.push_back("UnPause"); }
    std::vector<const char*> Calls;
};

// One tick as the listener saw it: the whole second named by the event and a copy of the clock at
// that moment.
struct Tick {
    int Second = 0;
    Timer Clock;
};

class StageClockTest : public ::testing::Test {
protected:
    // Uids come from state that outlives a test, so it is cleared before the markers are added and
    // again in TearDown. The restored-clock test depends on this, since it finds the level clock
    // by Uid(1).
    void SetUp() override {
        UidGenerator::Clear();
        level.Level.AddStandardMarkers();
        rope = &level.Level.Add<PausableRope>("PausableRope");
    }
    void TearDown() override { UidGenerator::Clear(); }

    // A test that restores a save must fill in the game state before calling this, because the
    // level reads it while starting. The listener receives just the clock, so the second is read
    // from the tick event on the same entity while the listener runs.
    void Start() {
        level.Start();
        Entity timer = TimerEntity();
        timer.Get<ListenerComponent<Timer>>().Action = [this, timer](const Timer& clock) {
            ticks.push_back({timer.Get<TimerTickEventComponent>().Second, clock});
        };
    }
    Entity TimerEntity() const { return EcsExtensions::GetEntity<TimerComponent>(level.World()); }
    Timer Clock() const { return TimerEntity().Get<TimerComponent>().Value; }
    EGameStage Stage() const {
        return EcsExtensions::GetGameStage(level.World()).Get<GameStageComponent>().Value;
    }
    // Leaves a request in the world and changes nothing yet; the stage moves when a later frame
    // runs.
    void Request(EGameStage stage) { EcsExtensions::SetStage(level.World(), stage); }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            level.Frame(dt);
        }
    }

    fixtures::WorldHarness level;
    PausableRope* rope = nullptr;
    std::vector<Tick> ticks;
};

TEST_F(StageClockTest, AStageRequestIsAppliedAndRemovedInTheNextRun) {
    Start();
    Request(EGameStage::Play);
    EXPECT_EQ(Stage(), EGameStage::Start);
    level.Frame();
    EXPECT_EQ(Stage(), EGameStage::Play);
    EXPECT_FALSE(EcsExtensions::GetGameStage(level.World()).Has<ChangeStageComponent>());
}

// The frame that applies a stage still runs the clocks under the old one. Play time for the level
// clock is therefore 0.3 s from the first four frames, 0.1 s from the frame that applies Pause,
// and 0.1 s from the last two frames of 0.05 s: 0.5 s in all.
TEST_F(StageClockTest, PauseStopsPhysicsAndBothClocksAndPlayResumesThem) {
    Start();
    const Entity fading = level.World().NewEntity();
    fading.Get<ElapsedTimeComponent>();
    Request(EGameStage::Play);
    Frames(4, 0.1f);  // the first run after construction does not measure
    EXPECT_NEAR(fading.Get<ElapsedTimeComponent>().Value, 0.3f, 1e-4f);

    // The request is seen by the clocks' entries only in the run after the one applying it.
    Request(EGameStage::Pause);
    level.Frame(0.1f);
    EXPECT_EQ(Stage(), EGameStage::Pause);
    EXPECT_FALSE(level.Physics.AutoSimulation());
    EXPECT_THAT(rope->Calls, ::testing::ElementsAre("UnPause", "Pause"))
        << "every stage request reaches the views; the first was Play";
    // Both readings are taken after the frame that applies the pause, since the clocks still
    // advance in that frame.
    const float clockInPause = Clock().ToFloat();
    const float elapsedInPause = fading.Get<ElapsedTimeComponent>().Value;
    // Three seconds of frames would carry a running clock past several second boundaries, and the
    // later check that no tick has come would then fail too.
    Frames(30, 0.1f);
    EXPECT_EQ(Clock().ToFloat(), clockInPause) << "the level clock stands";
    EXPECT_FLOAT_EQ(fading.Get<ElapsedTimeComponent>().Value, elapsedInPause)
        << "the elapsed-time clock stands";

    Request(EGameStage::Play);
    // Play frames are now 0.05 s instead of 0.1 s, so the amount added tells which measurement was
    // used: 0.1 is the one left from before the pause, 0.05 a new one.
    level.Frame(0.05f);
    EXPECT_TRUE(level.Physics.AutoSimulation());
    EXPECT_THAT(rope->Calls, ::testing::ElementsAre("UnPause", "Pause", "UnPause"));
    EXPECT_FLOAT_EQ(fading.Get<ElapsedTimeComponent>().Value, elapsedInPause);
    level.Frame(0.05f);
    EXPECT_NEAR(fading.Get<ElapsedTimeComponent>().Value, elapsedInPause + 0.1f, 1e-4f)
        << "the first frame in Play adds the last value measured before the pause, not the "
           "paused span";
    level.Frame(0.05f);
    EXPECT_NEAR(fading.Get<ElapsedTimeComponent>().Value, elapsedInPause + 0.15f, 1e-4f);
    EXPECT_TRUE(ticks.empty());
    // The clock goes from 0.5 s to 1.5 s and crosses one boundary, hence a single tick, for second
    // 1.
    Frames(20, 0.05f);  // 0.5 s of play so far, then 1 s more
    ASSERT_EQ(ticks.size(), 1U) << "the level clock runs again";
    EXPECT_EQ(ticks[0].Second, 1);
}

// The second request replaces the first instead of queueing behind it, so the views hear one
// UnPause and no Pause.
TEST_F(StageClockTest, OfTwoRequestsBeforeARunOnlyTheLastActs) {
    Start();
    Request(EGameStage::Pause);
    Request(EGameStage::Play);
    level.Frame();
    EXPECT_EQ(Stage(), EGameStage::Play);
    EXPECT_TRUE(level.Physics.AutoSimulation());
    EXPECT_THAT(rope->Calls, ::testing::ElementsAre("UnPause"));
}

TEST_F(StageClockTest, TheLevelClockGainsOneFrameTimePerFrameTimesItsMultiplier) {
    const struct {
        const char* Case;
        bool HasMultiplier;
        int Multiplier;
        // Twelve frames of 0.25 s make 3 s. A multiplier of zero counts like a missing one and
        // leaves the speed at one, while two gives 6 s. The quarter second is exact in binary, so
        // no rounding blurs the whole-second result.
        int ExpectedSeconds;
    } cases[] = {{"absent", false, 0, 3}, {"zero", true, 0, 3}, {"two", true, 2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case starts a level of its own, and the uids must start over with it just as in
        // SetUp.
        UidGenerator::Clear();
        fixtures::WorldHarness run;
        run.Level.AddStandardMarkers();
        run.Start();
        const Entity timer = EcsExtensions::GetEntity<TimerComponent>(run.World());
        if (c.HasMultiplier) {
            timer.Get<MultiplierComponent>().Value = c.Multiplier;
        }
        EcsExtensions::SetStage(run.World(), EGameStage::Play);
        run.Frame(0.25f);  // the stage becomes Play at the end of this run
        for (int i = 0; i < 12; ++i) {
            run.Frame(0.25f);
        }
        EXPECT_EQ(timer.Get<TimerComponent>().Value.ToInt(), c.ExpectedSeconds);
    }
}

TEST_F(StageClockTest, OutsidePlayTheLevelClockStands) {
    Start();
    // Twelve seconds of frames pass without a request, so the stage remains Start.
    Frames(120, 0.1f);
    EXPECT_EQ(Clock().ToFloat(), 0.0f);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(StageClockTest, TicksComeAtSecondBoundariesOfTheRoundedClock) {
    Start();
    Request(EGameStage::Play);
    level.Frame(0.1f);  // becomes Play at the end of this run
    Frames(599, 0.1f);  // 59.9 s of play
    // Timer takes minutes, seconds, hours in that order. The clock holds about 59.9 s, yet it
    // reads 0:59 because the fraction is dropped, not rounded up to 1:00.
    EXPECT_TRUE(Clock().Equals(Timer(0, 59, 0)));
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back().Second, 59) << "no tick for 60 yet";
    EXPECT_EQ(ticks.size(), 59U);

    // Adding 0.1f hundreds of times gathers float error, so the frame that reaches 60 is looked
    // for rather than counted.
    while (ticks.back().Second != 60) {
        level.Frame(0.1f);
    }
    EXPECT_TRUE(ticks.back().Clock.Equals(Timer(1, 0, 0))) << "in the run that first reads 1:00";
    EXPECT_EQ(ticks.size(), 60U);
}

TEST_F(StageClockTest, ARestoredClockTicksFirstAtTheNextSecond) {
    SaveState timer;
    // 1:30 is 90 s. The restored second itself gives no tick; four Play frames of 0.25 s then
    // bring the clock to 91, the first one reported.
    timer.Timer = Timer(1, 30, 0);
    timer.Uid = Uid(1);
    level.GameStateService.GetData().SaveState = {timer};
    Start();
    Request(EGameStage::Play);
    level.Frame(0.25f);
    EXPECT_TRUE(Clock().Equals(Timer(1, 30, 0)));
    Frames(4, 0.25f);
    ASSERT_EQ(ticks.size(), 1U);
    EXPECT_EQ(ticks[0].Second, 91);
}

TEST_F(StageClockTest, GatedElapsedClocksAdvanceOnlyWhileTheirConditionHolds) {
    Start();
    kit::ecs::World& world = level.World();
    const Entity open = world.NewEntity();
    open.Get<ElapsedTimeComponent>();
    open.Get<ConditionComponent<ElapsedTimeComponent>>().Value = true;
    const Entity shut = world.NewEntity();
    shut.Get<ElapsedTimeComponent>();
    shut.Get<ConditionComponent<ElapsedTimeComponent>>().Value = false;
    Request(EGameStage::Complete);  // the elapsed clock runs in every stage but Pause

    // The first frame measures nothing, so three frames of 0.2 s add 0.4 s to the open clock. The
    // service reports the last measured frame, 0.2 s, not the total.
    Frames(3, 0.2f);

    EXPECT_NEAR(open.Get<ElapsedTimeComponent>().Value, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(shut.Get<ElapsedTimeComponent>().Value, 0.0f);
    auto& service = level.Scope->Resolve<IElapsedTimeService>();
    EXPECT_NEAR(service.GetElapsedTime(), 0.2f, 1e-4f);
}

// A clock set from outside the level (any field values) starts without int overflow: one
// million hours is 3.6e9 seconds, which the clock shows as 16:00:00 (whole days dropped).
TEST(GameTimerStartTest, AClockOfAMillionHoursStartsWithoutOverflow) {
    engine::FrameClock clock;
    clock.DeltaTime = 1.0f / 60.0f;
    kit::ecs::World world;
    kit::ecs::SystemGroup group(world);
    GameTimerSystem timer(clock, nullptr);
    group.Add(timer);
    // No bootstrap runs here, so the stage entity is made by hand and put straight into Play,
    // without a request.
    world.NewEntity().Get<GameStageComponent>().Value = EGameStage::Play;
    const Entity entity = world.NewEntity();
    entity.Get<TimerComponent>().Value = Timer(0, 0, 1000000);
    group.Init();

    group.Run();

    const Timer shown = entity.Get<TimerComponent>().Value;
    // 41,666 whole days are 999,984 hours, which leaves 16 of the million. The total of 3.6e9
    // seconds is above the 32-bit int limit of 2,147,483,647.
    EXPECT_EQ(shown, Timer(0, 0, 16));
}

}  // namespace
}  // namespace game
