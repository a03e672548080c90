// The hint's file: what the solver writes reads back as the same plan, numbers as short as they
// were planned, and a file that is no plan is refused with the file named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/gameplay/HintPlan.h"

namespace game {
namespace {

// The plan built here is turned into text, parsed back, damaged in single places and loaded from a
// folder, and whole plans are compared with ==. Its strokes differ on purpose: one has a single
// rope and a window of 21 frames, the other two ropes, a window of 34 and a coordinate that needs
// eight digits to survive the trip through text.
HintPlan TwoStrokes() {
    HintPlan plan;
    plan.Level = "Level_5";
    plan.Start = 76;
    plan.Strokes = {
        {11, 1, 21, {"RopeRight"}, {3.6f, 10.1f, -0.25f}, {1.6f, 10.1f, -0.25f}, 4},
        {198,
         182,
         215,
         {"RopeChest", "RopeLeft"},
         {-4.6f, 11.0f, -0.25f},
         {-1.5999999f, 11.0f, -0.25f},
         4},
    };
    return plan;
}

TEST(HintPlanTest, TheTextReadsBackAsTheSamePlan) {
    const HintPlan plan = TwoStrokes();
    const std::string text = HintPlanText(plan);
    EXPECT_EQ(ParseHintPlan(text, "Level_5.json"), plan);
    EXPECT_NE(text.find("[3.6, 10.1, -0.25]"), std::string::npos) << text;
    EXPECT_NE(text.find("-1.5999999"), std::string::npos) << "every float comes back exactly";
    EXPECT_NE(text.find("\"start\": 76"), std::string::npos);
}

TEST(HintPlanTest, PointsLieOnTheStraightPathOneStepAFrame) {
    const HintPlan plan = TwoStrokes();
    const HintStroke& s = plan.Strokes[0];
    EXPECT_EQ(s.PointAt(0), s.From);
    // Spelled out as the interpolation rather than as To, because in floats From + (To - From) can
    // differ from To in the last bit and this comparison is exact.
    EXPECT_EQ(s.PointAt(4), s.From + (s.To - s.From) * 1.0f);
    // Halfway, after 2 of 4 steps: 3.6 + (1.6 - 3.6) * 0.5 = 2.6.
    EXPECT_NEAR(s.PointAt(2).x, 2.6f, 1e-6f);
    EXPECT_EQ(s.PointAt(9), s.PointAt(4)) << "past the last step the finger stays at the end";
    EXPECT_TRUE(s.Narrow());
    EXPECT_FALSE(plan.Strokes[1].Narrow());
}

TEST(HintPlanTest, AFileThatIsNoPlanIsRefusedWithItsName) {
    const std::string good = HintPlanText(TwoStrokes());
    struct Bad {
        std::string From;
        std::string To;
    };
    // Each pair swaps the first match of a piece of the good text for a bad one. The pieces must
    // match the writer's spacing to the letter: if one is not found, replace throws out_of_range
    // outside the try and the test fails.
    for (const Bad& bad : {Bad{"\"start\": 76", "\"begin\": 76"},
                           Bad{"\"frame\": 11", "\"frame\": 30"},     // outside its window
                           Bad{"\"frame\": 198", "\"frame\": 10"},    // before the stroke before
                           Bad{"[\"RopeRight\"]", "[]"},              // cuts nothing
                           Bad{"[3.6, 10.1, -0.25]", "[3.6, 10.1]"},  // no z
                           Bad{"\"steps\": 4}", "\"steps\": 0}"}}) {
        // A new copy each time, so every text has just one fault.
        std::string text = good;
        text.replace(text.find(bad.From), bad.From.size(), bad.To);
        try {
            ParseHintPlan(text, "hints/Level_5.json");
            ADD_FAILURE() << "read: " << bad.To;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("hints/Level_5.json"), std::string::npos)
                << e.what();
        }
    }
}

TEST(HintPlanTest, ALevelWithoutAFileHasNoHint) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "snipfall-hint-plan-test";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the plan is loaded from it.
    std::ofstream(folder / "Level_5.json") << HintPlanText(TwoStrokes());
    EXPECT_EQ(LoadHintPlan(folder, "Level_5"), TwoStrokes());
    EXPECT_FALSE(LoadHintPlan(folder, "Level_6").has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
