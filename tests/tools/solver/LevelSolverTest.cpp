// Level_1 solved in-process, end to end: the search finds its one-stroke win across two ropes
// (one rope alone leaves the figure hanging from the others), the cut sits in the middle of its
// window, and the file written from the winning run replays to a win through a fresh GameHost
// reading it as --input.

#include "tools/solver/LevelSolver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/input/InputScript.h"
#include "tools/solver/LevelRun.h"
#include "tools/solver/SolutionFile.h"

namespace tools::solver {
namespace {

namespace fs = std::filesystem;

class Level1Solve : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("snipfall-solver-test-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        setup.Assets = SNIPFALL_ASSETS;
        setup.Level = "Level_1";
        setup.DataDir = _root / "data";
    }
    void TearDown() override { fs::remove_all(_root); }

    fs::path _root;
    RunSetup setup;
};

TEST_F(Level1Solve, FindsAOneStrokeWinAcrossTwoRopesThatReplaysFromItsFile) {
    const RunResult probe = PlayLevel(setup, {{}, 0});
    ASSERT_EQ(probe.Outcome, EOutcome::Open) << probe.Message;
    ASSERT_GE(probe.PromptFrame, 0);
    ASSERT_FALSE(probe.Connected.empty());

    // A coarser search than the tool's keeps the test short; Level_1 is won on it all the same.
    SolverSettings settings;
    settings.MaxCuts = 2;
    settings.GridStep = 12;
    settings.SwingFrames = 60;
    settings.FramesAfter = 200;
    settings.HangFrames = 300;
    settings.WindowReach = 4;
    const LevelSolution s =
        SolveLevel("Level_1", probe, settings,
                   [&](const std::vector<RunJob>& jobs) { return PlaySweep(setup, jobs); });
    ASSERT_TRUE(s.Error.empty()) << s.Error;
    ASSERT_TRUE(s.Winnable);
    EXPECT_TRUE(s.Hangs);
    ASSERT_EQ(s.Cuts.size(), 1u);
    ASSERT_EQ(s.Windows.size(), 1u);
    const std::vector<std::string> ropes = RopesOf(s.Cuts[0].Rope);
    ASSERT_EQ(ropes.size(), 2u) << s.Cuts[0].Rope;
    EXPECT_NE(ropes[0], ropes[1]);
    for (std::size_t i = 0; i < s.Cuts.size(); ++i) {
        EXPECT_EQ(s.Cuts[i].Frame, s.Windows[i].Middle()) << "cut " << i;
        EXPECT_GE(s.Windows[i].First, probe.PlayFrame);
        // Both ends of a window win with the other cut held.
        for (int edge : {s.Windows[i].First, s.Windows[i].Last}) {
            std::vector<Cut> moved = s.Cuts;
            moved[i].Frame = edge;
            EXPECT_EQ(PlayLevel(setup, {moved, settings.FramesAfter}).Outcome, EOutcome::Win)
                << "cut " << i << " at frame " << edge;
        }
    }

    const RunResult won = PlayLevel(setup, {s.Cuts, settings.FramesAfter});
    ASSERT_EQ(won.Outcome, EOutcome::Win) << won.Message;
    const fs::path file = _root / "solutions" / "Level_1.json";
    SaveSolution(file, won.Events);

    const engine::InputScript script = engine::InputScript::Load(file, 540, 960);
    ASSERT_FALSE(script.Events().empty());
    EXPECT_EQ(script.Events().front().Target, "StartToPlay");
    EXPECT_EQ(script.Events().front().Frame, probe.PromptFrame);

    app::Options o;
    o.Headless = true;
    o.Assets = SNIPFALL_ASSETS;
    o.DataDir = _root / "replay";
    o.Scene = "Level_1";
    o.NoAudio = true;
    o.InputFile = file;
    app::GameHost host(o);
    host.Start();
    const std::int64_t until = script.LastFrame() + settings.FramesAfter;
    while (host.Loop().Clock().FrameCount < until &&
           host.LevelStage() != game::EGameStage::Complete &&
           host.LevelStage() != game::EGameStage::Lose) {
        host.Frame();
    }
    EXPECT_EQ(host.LevelStage(), game::EGameStage::Complete);
    EXPECT_EQ(host.Loop().Clock().FrameCount, won.EndFrame);
}

TEST_F(Level1Solve, AMissingLevelIsAnErrorNamingIt) {
    setup.Level = "Level_404";
    const RunResult r = PlayLevel(setup, {{}, 0});
    EXPECT_EQ(r.Outcome, EOutcome::Error);
    EXPECT_NE(r.Message.find("Level_404"), std::string::npos) << r.Message;
}

TEST_F(Level1Solve, ACutOfARopeThatHoldsNothingIsRefused) {
    const RunResult probe = PlayLevel(setup, {{}, 0});
    ASSERT_EQ(probe.Outcome, EOutcome::Open) << probe.Message;
    const RunResult r = PlayLevel(setup, {{{"NoSuchRope", probe.PlayFrame + 10}}, 60});
    EXPECT_EQ(r.Outcome, EOutcome::Invalid);
    EXPECT_NE(r.Message.find("NoSuchRope"), std::string::npos) << r.Message;
}

}  // namespace
}  // namespace tools::solver
