// Clues: reached within the figure's interaction distance while shown, in play and after a win,
// and removed once more than 15 s of unpaused time have passed.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

// Each test places a clue at a chosen x with y and z at zero, steps the harness by frames or
// seconds, and reads the result from the clue's two objects and the components on its entity. The
// level is built from the harness, so the harness must be declared first and is destroyed last.
class ClueTest : public ::testing::Test {
protected:
    // Both objects are checked, so a half-finished switch with both on or both off does not count
    // as reached.
    static bool Reached(const fixtures::ClueParts& clue) {
        return clue.Shown->ActiveSelf() && !clue.Hidden->ActiveSelf();
    }

    fixtures::GameplayHarness harness;
    fixtures::SmallLevel level{harness};
};

struct DistanceCase {
    const char* Name;
    float Distance;
    bool Reached;
};

class ClueReachTest : public ClueTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(ClueReachTest, AClueIsReachedWithinTheInteractionDistanceInclusive) {
    fixtures::ClueParts clue = level.Build.Clue("Clue", {GetParam().Distance, 0.0f, 0.0f});
    harness.StartPlaying();
    harness.Frame();
    EXPECT_EQ(Reached(clue), GetParam().Reached);
    const kit::ecs::Entity entity = clue.View->GetEntity();
    EXPECT_EQ(entity.Has<IsDelayCleanUpComponent>(), GetParam().Reached);
    if (GetParam().Reached) {
        EXPECT_EQ(entity.Get<IsDelayCleanUpComponent>().Delay, 15.0f);
    }
}

// 2.5 has an exact float value, so the first case sits on the boundary itself. The names become
// part of the test names and must stay unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Reach, ClueReachTest,
                         ::testing::Values(DistanceCase{"exactly_the_distance", 2.5f, true},
                                           DistanceCase{"just_beyond", 2.5001f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClueTest, AHiddenClueIsNeverReachedUntilItIsShown) {
    fixtures::ClueParts clue = level.Build.Clue("Clue", {1.0f, 0.0f, 0.0f}, false);
    harness.StartPlaying();
    harness.Frames(3);
    EXPECT_FALSE(clue.Shown->ActiveSelf());
    EXPECT_FALSE(clue.View->GetEntity().Has<IsDelayCleanUpComponent>());

    clue.View->GetGameObject().SetActive(true);
    harness.Frame();
    EXPECT_TRUE(Reached(clue));
}

TEST_F(ClueTest, AReachedClueIsRemovedMoreThanFifteenSecondsLater) {
    fixtures::ClueParts clue = level.Build.Clue("Clue", {1.0f, 0.0f, 0.0f});
    // A Ref is kept because the plain pointer in the clue parts would dangle after the removal;
    // the Ref reads as null instead.
    engine::Ref<ClueView> view = clue.View;
    harness.StartPlaying();
    harness.Frame();
    ASSERT_TRUE(Reached(clue));

    // 14.9 s and then 0.2 s put the checks on either side of the 15 s delay.
    harness.Seconds(14.9f);
    EXPECT_NE(view.Get(), nullptr);
    harness.Seconds(0.2f);
    EXPECT_EQ(view.Get(), nullptr) << "the clue's object and its entity are gone";
    EXPECT_TRUE(harness.World().GetFilter<kit::ecs::Include<ClueComponent>>().IsEmpty());
}

TEST_F(ClueTest, CluesAreIgnoredDuringThePauseAndAfterALossButNotAfterAWin) {
    fixtures::ClueParts clue = level.Build.Clue("Clue", {1.0f, 0.0f, 0.0f});
    harness.Start();
    harness.Frames(2);
    EXPECT_FALSE(Reached(clue)) << "overview";
    // The clue stays in reach throughout, so only the stage can explain the different results.
    for (EGameStage ignored : {EGameStage::Pause, EGameStage::Lose}) {
        harness.ForceStage(ignored);
        harness.Frames(2);
        EXPECT_FALSE(Reached(clue));
    }
    harness.ForceStage(EGameStage::Complete);
    harness.Frame();
    EXPECT_TRUE(Reached(clue));
}

}  // namespace
}  // namespace game
