// Runs played together in a sweep (sharing their first frames through copies of one game) end
// exactly as the same runs played each from a fresh start: same outcome, same frame, same cuts
// made, same refusal. Level_1, with the designer's stroke across its two left ropes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tools/solver/LevelRun.h"
#include "tools/solver/SolutionFile.h"

namespace tools::solver {
namespace {

namespace fs = std::filesystem;

class PlaySweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("snipfall-sweep-test-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        setup.Assets = SNIPFALL_ASSETS;
        setup.Level = "Level_1";
        setup.DataDir = _root / "data";
    }
    void TearDown() override { fs::remove_all(_root); }

    static Cut Stroke(int frame, float height = 8.2f) {
        return {"stroke", frame, WorldStroke{-2.6f, height, 0.6f, height, 6}};
    }

    fs::path _root;
    RunSetup setup;
};

TEST_F(PlaySweepTest, EveryRunEndsAsItDoesFromAFreshStart) {
    const int play = setup.StartFrame + 1;
    const int win = play + 12;  // inside the stroke's window
    std::vector<RunJob> jobs{
        {{}, 120},                  // no cut: still hanging
        {{Stroke(win)}, 240},       // the win
        {{Stroke(play + 2)}, 240},  // earlier and later frames
        {{Stroke(win + 9)}, 240},
        {{Stroke(play + 120)}, 240},                    // too late: another ending
        {{Stroke(win - 3, 13.0f)}, 60},                 // above the anchors: cuts nothing
        {{Stroke(win), Stroke(win + 4, 13.0f)}, 240},   // a second stroke inside the first
        {{Stroke(win), Stroke(win + 40, 13.0f)}, 240},  // and one after it
        {{Stroke(play - 5)}, 60},                       // before play starts: refused
    };
    const std::vector<RunResult> swept = PlaySweep(setup, jobs);
    ASSERT_EQ(swept.size(), jobs.size());
    int shared = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const RunResult fresh = PlayLevel(setup, jobs[i]);
        SCOPED_TRACE("job " + std::to_string(i));
        EXPECT_EQ(OutcomeName(swept[i].Outcome), OutcomeName(fresh.Outcome)) << swept[i].Message;
        EXPECT_EQ(swept[i].EndFrame, fresh.EndFrame);
        EXPECT_EQ(swept[i].CutsMade, fresh.CutsMade);
        EXPECT_EQ(swept[i].PlayFrame, fresh.PlayFrame);
        EXPECT_EQ(swept[i].Message, fresh.Message);
        EXPECT_EQ(swept[i].Strokes, fresh.Strokes) << "the strokes come back through the copy";
        EXPECT_FALSE(fresh.Shared);
        shared += swept[i].Shared ? 1 : 0;
    }
    EXPECT_EQ(OutcomeName(swept[1].Outcome), "win");
    EXPECT_EQ(OutcomeName(swept[0].Outcome), "open");
    EXPECT_EQ(OutcomeName(swept[8].Outcome), "invalid");
    // What each stroke drew and cut, as the hint shows it: the winning stroke takes both left
    // ropes, the one above the anchors none.
    ASSERT_EQ(swept[1].Strokes.size(), 1u);
    EXPECT_EQ(swept[1].Strokes[0].From, (engine::Vector3{-2.6f, 8.2f, -0.25f}));
    EXPECT_LT(engine::Vector3::Distance(swept[1].Strokes[0].To, {0.6f, 8.2f, -0.25f}), 1e-5f);
    EXPECT_EQ(swept[1].Strokes[0].Steps, 6);
    EXPECT_EQ(swept[1].Strokes[0].Ropes.size(), 2u);
    ASSERT_EQ(swept[5].Strokes.size(), 1u);
    EXPECT_TRUE(swept[5].Strokes[0].Ropes.empty());
    // Nothing in Level_1 keeps a background thread running through play, so every run is played
    // on from a copy.
    EXPECT_EQ(shared, static_cast<int>(jobs.size()));
}

TEST_F(PlaySweepTest, AWinWritesItsInputFileAndAReplayJobPlaysIt) {
    const fs::path file = _root / "won.json";
    const fs::path never = _root / "never.json";
    const int win = setup.StartFrame + 13;
    const std::vector<RunResult> played =
        PlaySweep(setup, {{{Stroke(win)}, 240, file, {}}, {{Stroke(win, 13.0f)}, 60, never, {}}});
    ASSERT_EQ(OutcomeName(played[0].Outcome), "win") << played[0].Message;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(never)) << "only a win writes its file";
    const engine::InputScript script = engine::InputScript::Load(file, setup.Width, setup.Height);
    EXPECT_EQ(script.Events().front().Target, "StartToPlay");

    const std::vector<RunResult> replayed =
        PlaySweep(setup, {{{}, played[0].EndFrame + 10, {}, file}});
    EXPECT_EQ(OutcomeName(replayed[0].Outcome), "win") << replayed[0].Message;
    EXPECT_EQ(replayed[0].EndFrame, played[0].EndFrame);
}

}  // namespace
}  // namespace tools::solver
