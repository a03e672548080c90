// Joining ropes to bands: every band's own rope on the first frame, and free ropes that hook a
// band within their reach during play.

#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

using engine::Vector3;

// Checks when a rope is joined to a band and what the join leaves on the entity, the joint and the
// drawn line. The tests build their ropes and bands into one small level first, then start the
// harness and step frames, because joining happens inside a frame. A join shows as
// IsConnectedComponent on the rope's entity, with the band's id in it, and as the band's transform
// on the rope view. A band's own rope joins even during the overview, while a free rope waits for
// play.
class HookingTest : public ::testing::Test {
protected:
    /// A free rope level with the band (world (0, 0.5, 0)), anchor distance to the right.
    fixtures::RopeParts FreeRope(float distance, float hookRadius) {
        fixtures::RopeParts rope = level.Build.Rope("Free", {distance, 0.5f, 0.0f});
        rope.View->SetHookRadius(hookRadius);
        return rope;
    }
    static bool Hooked(const fixtures::RopeParts& rope) {
        return rope.View->GetEntity().Has<IsConnectedComponent>();
    }
    // Finds the entity whose linked view is this very band object and returns its id. A band that
    // no entity links to gives a default Uid.
    Uid BandUid(const RopeBandView& band) const {
        auto& bands =
            harness.World().GetFilter<kit::ecs::Include<RopeBandComponent, LinkComponent>>();
        for (std::size_t i = 0; i < bands.GetEntitiesCount(); ++i) {
            if (bands.Get<LinkComponent>(i).View.Get() == &band) {
                return bands.GetEntity(i).Get<UIdComponent>().Value;
            }
        }
        return Uid();
    }

    // The level is built with a reference to the harness, so the harness has to be declared first:
    // members are constructed in this order and destroyed in reverse.
    fixtures::GameplayHarness harness;
    fixtures::SmallLevel level{harness};
};

TEST_F(HookingTest, EveryBandsOwnRopeIsJoinedOnTheFirstFrameAndAHiddenBandIsShown) {
    fixtures::RopeParts second = level.Build.Rope("Rope2", {1.0f, 4.0f, 0.0f});
    // Built inactive (the last argument), so that only the join can be what shows it.
    RopeBandView& hidden =
        level.Build.Band(level.Figure, "Hidden", {0.3f, 0.5f, 0.0f}, second.View, false);
    harness.Start();
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());

    harness.Frame();  // still the overview: joining does not wait for play

    EXPECT_TRUE(hidden.GetGameObject().ActiveSelf());
    EXPECT_EQ(second.View->GetRopeBand(), &hidden.Transform());
    // The joint holds the figure's body, not the band; the band only supplies the anchor, here the
    // point (0.3, 0.5, 0) it was built at.
    EXPECT_EQ(second.Joint->ConnectedBody(), level.Figure.Body);
    EXPECT_EQ(second.Joint->ConnectedAnchor(), (Vector3{0.3f, 0.5f, 0.0f}));
    EXPECT_TRUE(second.Line1->IsEnabled());
    // The add event is gone by the end of the frame that made the join, so anything reacting to it
    // must run within that frame.
    EXPECT_FALSE(second.View->GetEntity().Has<EventAddComponent<IsConnectedComponent>>());
}

struct ReachCase {
    const char* Name;
    float HookRadius;
    bool Hooks;
};

class HookReachTest : public HookingTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(HookReachTest, AFreeRopeHooksABandWithinItsRadiusInclusive) {
    // The rope hangs at x = 4 and the band at x = 0 on the same height, so the distance is exactly
    // 4: a radius of 4 hooks, 3.999 does not.
    fixtures::RopeParts free = FreeRope(4.0f, GetParam().HookRadius);
    harness.StartPlaying();
    EXPECT_EQ(Hooked(free), GetParam().Hooks);
    if (GetParam().Hooks) {
        EXPECT_EQ(free.View->GetEntity().Get<IsConnectedComponent>().bandUid, BandUid(*level.Band));
        EXPECT_EQ(free.View->GetRopeBand(), &level.Band->Transform());
    }
}

INSTANTIATE_TEST_SUITE_P(Reach, HookReachTest,
                         ::testing::Values(ReachCase{"exactly_the_radius", 4.0f, true},
                                           ReachCase{"just_out_of_reach", 3.999f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HookingTest, WithTwoBandsInReachTheLaterOneInFilterOrderIsJoinedOnce) {
    fixtures::RopeParts second = level.Build.Rope("Rope2", {1.0f, 4.0f, 0.0f});
    RopeBandView& later = level.Build.Band(level.Figure, "Later", {0.5f, 0.5f, 0.0f}, second.View);
    // From x = 2 the bands at x = 0 and x = 0.5 are 2 and 1.5 away, both well within the radius of
    // 5.
    fixtures::RopeParts free = FreeRope(2.0f, 5.0f);
    harness.StartPlaying();

    ASSERT_TRUE(Hooked(free));
    EXPECT_EQ(free.View->GetEntity().Get<IsConnectedComponent>().bandUid, BandUid(later));
    EXPECT_EQ(free.View->GetRopeBand(), &later.Transform());
    // The anchor has to belong to the same band as the id; a mix of the two bands would show here.
    EXPECT_EQ(free.Joint->ConnectedAnchor(), (Vector3{0.5f, 0.5f, 0.0f}));
}

TEST_F(HookingTest, FreeRopesHookNothingDuringTheOverviewOrThePause) {
    // The band is 2 away and the radius is 5, so only the stage can keep this rope from hooking.
    fixtures::RopeParts free = FreeRope(2.0f, 5.0f);
    harness.Start();
    harness.Frames(5);
    EXPECT_FALSE(Hooked(free)) << "overview";

    harness.PressStart();
    harness.Frame();  // Play from the end of this frame on
    harness.ForceStage(EGameStage::Pause);
    harness.Frames(3);
    EXPECT_FALSE(Hooked(free)) << "pause";

    harness.RequestStage(EGameStage::Play);
    // One frame brings the stage to Play at its end, the next one hooks.
    harness.Frames(2);
    EXPECT_TRUE(Hooked(free));
}

TEST_F(HookingTest, ARopeHookedOnAFrameIsDrawnOnThatFrame) {
    fixtures::RopeParts free = FreeRope(2.0f, 1.0f);
    harness.StartPlaying();
    ASSERT_FALSE(Hooked(free));
    EXPECT_FALSE(free.Line1->IsEnabled()) << "a free rope is not drawn";
    EXPECT_EQ(free.View->GetEntity().Get<RopeComponent>().Point2, Vector3::Zero());

    // Growing the radius from 1 to the exact distance of 2 makes the next frame the one that
    // hooks.
    free.View->SetHookRadius(2.0f);
    harness.Frame();

    ASSERT_TRUE(Hooked(free));
    EXPECT_TRUE(free.Line1->IsEnabled());
    EXPECT_EQ(free.Line1->GetPosition(0), (Vector3{2.0f, 0.5f, 0.0f}));
    EXPECT_EQ(free.Line1->GetPosition(1), level.Band->Transform().Position());
}

}  // namespace
}  // namespace game
