// The designers' plans: the file's lines read into strokes, its faults named by line, and a plan
// proved on Level_1 (won, each stroke in the middle of a fair window), even one written a little
// late for this start.

#include "tools/solver/Plans.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/solver/LevelSolver.h"

namespace tools::solver {
namespace {

namespace fs = std::filesystem;

// Covers reading and writing plan text first, then proving a plan on the real level. Parse wraps a
// string in a stream and calls it plans.txt, so the error tests can match that name in messages.
// In the Level1Plan fixture, Prove plays the level once without cuts to learn its prompt frame,
// places one stroke relative to that frame, and hands both to ProvePlan, with PlaySweep as the way
// to play further runs. The fixture's directory is removed before and after each test, so no test
// starts from another's data.
std::map<std::string, std::vector<Cut>> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParsePlans(in, "plans.txt");
}

TEST(PlansTest, LinesBecomeStrokesAndCommentsAndBlanksAreSkipped) {
    // Level_2 ends in a semicolon, while Level_9 is indented, has no space after its colon and no
    // closing semicolon; both forms must read.
    const auto plans = Parse(
        "# a comment\n"
        "\n"
        "Level_2: 30:-3.6,10.1>-1.6,10.1/4; 65:1.0,11.8>3.8,11.8/5;\n"
        "  Level_9:0:1,2>3,4/1\n");
    ASSERT_EQ(plans.size(), 2u);
    const std::vector<Cut>& two = plans.at("Level_2");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].Frame, 30);
    // The text gives a stroke no name, so the parser numbers the strokes from 1 in line order.
    EXPECT_EQ(two[0].Rope, "stroke1");
    EXPECT_EQ(two[1].Rope, "stroke2");
    ASSERT_TRUE(two[1].Stroke.has_value());
    EXPECT_EQ(*two[1].Stroke, (WorldStroke{1.0f, 11.8f, 3.8f, 11.8f, 5}));
    EXPECT_EQ(*plans.at("Level_9").front().Stroke, (WorldStroke{1, 2, 3, 4, 1}));
}

TEST(PlansTest, APlanWrittenWithMovedFramesReadsBackAsTheSameStrokes) {
    const std::vector<Cut> read =
        Parse("Level_15: 40:2.3,10.6>4.4,10.6/4; 50:4.6,10>4.6,7.6/3; 190:-1.25,10.5>1.5,-0.5/6\n")
            .at("Level_15");
    // Frames of a direct start, as the solver holds them: 77 is the frame after the press.
    std::vector<Cut> moved = read;
    for (Cut& c : moved) {
        // 77 turns a plan's frame into an absolute one, and the extra 5 is the shift under test:
        // 40 becomes 122, which PlanText must write as 45.
        c.Frame += 77 + 5;
    }
    const std::vector<Cut> back = Parse("Level_15: " + PlanText(moved, 77) + "\n").at("Level_15");
    ASSERT_EQ(back.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(back[i].Frame, read[i].Frame + 5);
        EXPECT_EQ(back[i].Stroke, read[i].Stroke) << "stroke " << i + 1;
    }
}

TEST(PlansTest, ALineThatIsNoPlanIsNamedByItsNumber) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"# fine\nLevel_2 soon\n", "plans.txt:2: expected"},
        {"Level_2: 30:1,2>3,4\n", "plans.txt:1: a stroke must read"},
        {"Level_2: 30:1,2>3,4/0\n", "plans.txt:1: a stroke must read"},
        {"Level_2: 30:1,2>3,4/4 extra\n", "plans.txt:1: a stroke must read"},
        {"Level_2: soon\n", "soon"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            // Reached only when Parse accepts the bad line; without it, such a case would pass
            // unnoticed.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    // A file that cannot be opened throws instead of reading as an empty set of plans.
    EXPECT_THROW(ReadPlans("/nonexistent/plans.txt"), std::runtime_error);
}

class Level1Plan : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("snipfall-plan-test-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        setup.Assets = SNIPFALL_ASSETS;
        setup.Level = "Level_1";
        setup.DataDir = _root / "data";
        settings.HangFrames = 300;
        settings.FramesAfter = 240;
    }
    void TearDown() override { fs::remove_all(_root); }

    LevelSolution Prove(int frame, float height = 8.2f) {
        const RunResult probe = PlayLevel(setup, {{}, 0});
        // EXPECT is used because a gtest ASSERT needs a function returning void, and this one
        // returns the solution.
        EXPECT_EQ(probe.PromptFrame, setup.StartFrame) << "pressed once the figure settled";
        // Across the two left ropes, as the level's designer cuts it.
        Cut stroke{"stroke1", probe.PromptFrame + 1 + frame,
                   WorldStroke{-2.6f, height, 0.6f, height, 6}};
        return ProvePlan("Level_1", probe, {stroke}, settings,
                         [&](const std::vector<RunJob>& jobs) { return PlaySweep(setup, jobs); });
    }

    fs::path _root;
    RunSetup setup;
    SolverSettings settings;
};

TEST_F(Level1Plan, APlanIsProvedWithItsStrokeInTheMiddleOfAFairWindow) {
    // Frame 0 of a plan is the frame right after the press, so the stroke is written at the
    // earliest frame and has to be moved to reach the middle of its window.
    const LevelSolution s = Prove(0);
    ASSERT_TRUE(s.Winnable);
    EXPECT_TRUE(s.Hangs);
    ASSERT_EQ(s.Cuts.size(), 1u);
    // The runs step at 1/60 second, so 15 frames is a quarter of a second.
    EXPECT_GE(s.Windows[0].Width(), 15);
    EXPECT_EQ(s.Cuts[0].Frame, s.Windows[0].Middle());
    ASSERT_TRUE(s.Cuts[0].Stroke.has_value()) << "the designer's stroke is kept";
    // Plays the returned cuts from a fresh start, so the win does not rest on the solver's own
    // report.
    const RunResult won = PlayLevel(setup, {s.Cuts, settings.FramesAfter});
    EXPECT_EQ(won.Outcome, EOutcome::Win);
}

TEST_F(Level1Plan, APlanThatWinsNowhereNearItsFramesIsRefusedWithItsOutcome) {
    // Above every rope anchor: the stroke cuts nothing, at any frame.
    const LevelSolution s = Prove(10, 13.0f);
    EXPECT_FALSE(s.Winnable);
    // Open means the level neither completed nor was lost in the frames given, which fits a stroke
    // that cuts nothing.
    EXPECT_EQ(s.PlanOutcome.Outcome, EOutcome::Open);
    EXPECT_TRUE(s.Cuts.empty());
}

}  // namespace
}  // namespace tools::solver
