// The steps of the scene change one by one: when each calls its completion, what it asks of the
// scene manager, the bus and the frame timers, and how each one fails.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/screens/loading/DelayProcess.h"
#include "game/screens/loading/LoadingProcess.h"
#include "game/screens/loading/OpenLoadingWindowProcess.h"
#include "game/screens/loading/ProjectWindowBack.h"
#include "game/screens/loading/RunContextProcess.h"
#include "game/screens/loading/SetActiveSceneProcess.h"
#include "game/screens/loading/SignalFireProcess.h"
#include "game/screens/loading/UnloadProcess.h"
#include "game/screens/loading/WaitFramesProcessor.h"
#include "kit/signals/AnySignal.h"
#include "tests/game/screens/loading/LoadingFixture.h"

namespace game::testing {
namespace {

// Runs each step of a scene change alone against the fixture's real scene manager, bus and frame
// timers. A test passes Done() to Do, pumps frames and reads the journal, where the completion
// appears as "complete" among the lines of the fixture's listeners and scene probes. Since the
// journal keeps the frame of each line, both order and timing can be checked. Steps that fail are
// expected to throw or to log an error, and in either case to leave "complete" out.
class ProcessesTest : public LoadingFixture {
protected:
    /// A completion that notes "complete" in the journal.
    std::function<void()> Done() {
        return [this] { Log.Add("complete"); };
    }
    /// The frame of the first "complete", counted from now; -1 when it never came.
    int FramesUntilComplete(int maxFrames = 40) {
        // Journal lines carry absolute frame numbers, so the start is subtracted: begun at frame
        // 10 and completed in frame 12 gives 2. A completion made within Do, before any frame,
        // gives 0.
        const std::int64_t start = Clock.FrameCount;
        for (int i = 0; i < maxFrames && !Log.Has("complete"); ++i) {
            Frame();
        }
        const Journal::Line* line = Log.Find("complete");
        return line != nullptr ? static_cast<int>(line->Frame - start) : -1;
    }
};

struct FrameCase {
    int Asked;
    int Expected;
};

TEST_F(ProcessesTest, FrameTimedStepsCompleteOnceAfterTheirFrames) {
    // Asking for 0 frames still takes one, so a step never completes within its own Do.
    const std::vector<FrameCase> cases = {{0, 1}, {1, 1}, {2, 2}, {15, 15}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.Asked));
        {
            // Find returns the first match, so a "complete" left from the previous block would end
            // the wait at once.
            Log.Clear();
            DelayProcess delay(Timers, c.Asked);
            delay.Do(Done());
            EXPECT_FALSE(delay.IsDisposed());
            EXPECT_EQ(FramesUntilComplete(), c.Expected);
            // Extra frames give a repeating timer the chance to show itself before the count is
            // checked.
            Frames(3);
            EXPECT_EQ(Log.Count("complete"), 1);
            EXPECT_TRUE(delay.IsDisposed());
        }
        {
            Log.Clear();
            WaitFramesProcessor wait(Timers, c.Asked);
            wait.Do(Done());
            EXPECT_EQ(FramesUntilComplete(), c.Expected);
            Frames(3);
            EXPECT_EQ(Log.Count("complete"), 1);
        }
    }
    // A finished step leaves no timer behind in the scheduler.
    EXPECT_EQ(Timers.ActiveCount(), 0u);
}

TEST_F(ProcessesTest, DisposingADelayStopsItsTimer) {
    DelayProcess delay(Timers, 5);
    delay.Do(Done());
    Frames(2);
    delay.Dispose();
    EXPECT_TRUE(delay.IsDisposed());
    EXPECT_EQ(Timers.ActiveCount(), 0u);
    // Twice the delay's length, so a timer that had survived Dispose would have fired by now.
    Frames(10);
    EXPECT_FALSE(Log.Has("complete"));
}

TEST_F(ProcessesTest, OpenLoadingWindowOpensNothingAndCompletesOnTheNextFrame) {
    OpenLoadingWindowProcess process(Bus, Timers);
    process.Do(Done());
    EXPECT_FALSE(Log.Has("complete"));
    EXPECT_EQ(FramesUntilComplete(), 1);
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"complete"}));
}

TEST_F(ProcessesTest, SignalFireFiresTheHeldSignalByItsTypeThenCompletes) {
    // The signal is held type-erased, yet it must reach the fixture's subscriber to
    // SignalGameInit, which writes "game init". That line comes before "complete" because the step
    // fires first.
    SignalFireProcess process(Bus, kit::signals::AnySignal(SignalGameInit{}));
    process.Do(Done());
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"game init", "complete"}));
}

TEST_F(ProcessesTest, ShowingBlackScreenOpensItsWindowAtOnceAndEndsWithTheFade) {
    ProjectWindowBack show(Bus, Timers, true);
    // The window is opened by the constructor, before Do, so merely building the step already has
    // an effect on the bus.
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"open BlackScreen on Project"}));
    show.Do(Done());
    // The fixture's black screen answers after FadeFrames (3) frames, and the step completes in
    // that same frame.
    EXPECT_EQ(FramesUntilComplete(), FadeFrames);
    EXPECT_EQ(Log.Texts(),
              (std::vector<std::string>{"open BlackScreen on Project", "black screen show",
                                        "black screen show done", "complete"}));
}

TEST_F(ProcessesTest, HidingBlackScreenEndsOnTheNextFrameWhileTheFadeRuns) {
    ProjectWindowBack hide(Bus, Timers, false);
    EXPECT_TRUE(Log.Texts().empty());  // no window is opened for the way back
    hide.Do(Done());
    // The step waits one frame, not the three of the fade, so what follows it runs while the
    // screen is still fading.
    EXPECT_EQ(FramesUntilComplete(), 1);
    EXPECT_FALSE(Log.Has("black screen hide done"));
    Frames(FadeFrames);
    EXPECT_EQ(Log.Count("complete"), 1);  // the fade's end does not complete the step again
}

TEST_F(ProcessesTest, BlackScreenFinishingAfterItsStepIsGoneCallsNothing) {
    {
        // The step is destroyed at the end of this block with its fade pending. The fixture still
        // holds the signal's Complete callback and calls it three frames later, so that callback
        // must not reach into the destroyed step.
        ProjectWindowBack show(Bus, Timers, true);
        show.Do(Done());
    }
    Frames(FadeFrames + 1);
    EXPECT_TRUE(Log.Has("black screen show done"));
    EXPECT_FALSE(Log.Has("complete"));
}

TEST_F(ProcessesTest, LoadingProcessReportsTheOperationsProgressAndCompletesWhenLoaded) {
    Scenes.LoadSceneNow("Level_3");
    // Drops the "loaded Level_3" line, so that the journal compared below holds only what this
    // step causes.
    Log.Clear();
    LoadingProcess load(Scenes, "Level_15", engine::ELoadSceneMode::Additive);
    EXPECT_EQ(load.Progress(), 0.0f);
    load.Do(Done());
    // Do only requests the load; the operation first advances in the scene manager's update on the
    // next frame.
    EXPECT_EQ(load.Progress(), 0.0f);
    Frame();
    // The first frame brings the operation to 0.9 with the scene not yet placed; the second places
    // it, and only then does the step complete.
    EXPECT_FLOAT_EQ(load.Progress(), 0.9f);
    EXPECT_FALSE(Log.Has("complete"));
    Frame();
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"loaded Level_15", "complete"}));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Level_3", "Level_15"}));
    EXPECT_EQ(Scenes.GetActiveScene()->Name(), "Level_3");  // additive leaves the active scene
}

TEST_F(ProcessesTest, LoadingAMissingSceneFailsWithoutCompleting) {
    // Created before the step runs, so that the error it logs is captured. The failure is reported
    // through the log, not by an exception from Do.
    engine::LogCapture capture;
    LoadingProcess load(Scenes, "Nowhere", engine::ELoadSceneMode::Additive);
    load.Do(Done());
    Frames(5);
    EXPECT_FALSE(Log.Has("complete"));
    EXPECT_TRUE(
        capture.Contains(engine::ELogLevel::Error, "[LoadingProcess] Cannot load scene Nowhere"));
}

TEST_F(ProcessesTest, UnloadProcessCompletesAfterTheSceneIsGoneAndUnusedAssetsAreReleased) {
    Scenes.LoadSceneNow("Level_3");
    Scenes.LoadSceneNow("Level_15");
    // Puts a prefab in the cache that no loaded object uses, so the release of unused assets has
    // something to free.
    Assets.LoadPrefab("Crate");
    Log.Clear();
    UnloadProcess unload(Scenes, "Level_3");
    unload.Do([this] {
        // The cache is read at the moment of completion, so "freed" proves that the release had
        // ended before the step reported itself done.
        Log.Add(std::string("complete, crate ") + (Assets.IsCached("Crate") ? "cached" : "freed"));
    });
    // Waits for both expected lines, the probe's "unloaded" and the completion, instead of a fixed
    // number of frames.
    RunUntil([&] { return Log.Texts().size() >= 2; });
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"unloaded Level_3", "complete, crate freed"}));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Level_15"}));
}

TEST_F(ProcessesTest, UnloadingASceneThatIsNotLoadedFailsWithoutCompleting) {
    engine::LogCapture capture;
    UnloadProcess unload(Scenes, "Level_3");
    unload.Do(Done());
    Frames(5);
    EXPECT_FALSE(Log.Has("complete"));
    EXPECT_TRUE(
        capture.Contains(engine::ELogLevel::Error, "[UnloadProcess] Cannot unload scene Level_3"));
}

TEST_F(ProcessesTest, SetActiveSceneMakesTheLoadedSceneActiveAndCountsHalfWay) {
    Scenes.LoadSceneNow("Level_3");
    Scenes.LoadSceneNow("Level_15");
    SetActiveSceneProcess process(Scenes, "Level_15");
    // Progress is read before Do, so the step adds a half to the chain's mean even while it is
    // waiting.
    EXPECT_FLOAT_EQ(process.Progress(), 0.5f);
    process.Do(Done());
    EXPECT_EQ(Scenes.GetActiveScene()->Name(), "Level_15");
    // No frame has been pumped, so the step completed within Do.
    EXPECT_TRUE(Log.Has("complete"));

    SetActiveSceneProcess missing(Scenes, "Level_1");
    try {
        missing.Do(Done());
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "[SetActiveSceneProcess] Cannot find loaded scene with name: Level_1");
    }
    // The failed attempt leaves the earlier active scene in place.
    EXPECT_EQ(Scenes.GetActiveScene()->Name(), "Level_15");
}

TEST_F(ProcessesTest, RunContextRunsTheFirstMatchingScopeInLoadOrderAndCompletesAtOnce) {
    Scenes.LoadSceneNow("Level_3");
    Scenes.LoadSceneNow("Level_15");
    Log.Clear();
    // A separate parent instead of Project, to show that the step hangs the scope under the
    // container it was given. It must bind the Journal, which the scene's installer resolves
    // through its scope.
    kit::di::Container parent("parent");
    parent.Bind<Journal>().FromInstance(Log);
    RunContextProcess process(Scenes, parent, "[GAME CONTEXT]");
    process.Do(Done());
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{
                               "install level 3", "start level 3 in [GAME CONTEXT]", "complete"}));
    EXPECT_EQ(ContextOf("Level_3", "[GAME CONTEXT]")->Scope().Parent(), &parent);
    // Both scenes have a scope object with this name; only the one in the scene loaded first is
    // run.
    EXPECT_FALSE(ContextOf("Level_15", "[GAME CONTEXT]")->IsRunning());
    // The scope is ended here because its parent is a local of this test, while the scene lives on
    // until the fixture's destructor unloads it.
    ContextOf("Level_3", "[GAME CONTEXT]")->End();
}

TEST_F(ProcessesTest, RunContextWithNoMatchingScopeThrowsWithItsName) {
    Scenes.LoadSceneNow("Level_3");
    // Level_3 has only a "[GAME CONTEXT]" object, so the search comes up empty and the error
    // surfaces directly from Do.
    RunContextProcess process(Scenes, Project, "[MENU CONTEXT]");
    try {
        process.Do(Done());
        FAIL() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[RunContextProcess] Cannot find context with name: [MENU CONTEXT]");
    }
    EXPECT_FALSE(Log.Has("complete"));
}

}  // namespace
}  // namespace game::testing
