// The run summary that tools and tests read instead of the log: what a finished headless run
// shows, and a written report read back unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/RunReport.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

TEST(RunReportTest, AWonLevelReportsItsStageFigureAndTheStoredReward) {
    ScratchData data("run-report");
    Options o = HeadlessOptions(data.Path(), "Level_1");
    o.InputFile = std::string(SNIPFALL_E2E_INPUTS) + "/direct-win.json";
    Game game(o);
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == game::EGameStage::Complete; }, 600));
    game.Frames(5);

    // Collected from the live host, so the game must still exist here.
    const RunReport report = RunReport::Collect(game.Host);
    EXPECT_EQ(report.Scenes, std::vector<std::string>{"Level_1"});
    EXPECT_EQ(report.Level, "Level_1");
    EXPECT_EQ(report.Stage, "Complete");
    ASSERT_TRUE(report.Figure.has_value());
    // The figure stands on Level_1's tower (x 3.5, top at 3.2).
    EXPECT_NEAR((*report.Figure)[0], 3.5f, 1.0f);
    // The bound lies just under the tower's top at 3.2: a figure resting on it passes, one that
    // fell beside it does not.
    EXPECT_GT((*report.Figure)[1], 3.0f);
    // The stored level number is not the number in the scene's name: 4 stands for Level_2.
    EXPECT_EQ(report.PlayerLevel, 4);
    EXPECT_EQ(report.PlayerLevelName, "Level_2");
    EXPECT_EQ(report.Coins, 500);
    // The report counts one frame more than the clock's FrameCount: 604 there is 605 here.
    EXPECT_EQ(report.Frames, game.Host.Loop().Clock().FrameCount + 1);
}

TEST(RunReportTest, ASavedReportReadsBackBitForBit) {
    ScratchData data("run-report-file");
    RunReport report;
    report.Frames = 1234;
    // The quotes in the second name must be escaped in the JSON and restored on reading.
    report.Scenes = {"LoadingScene", "Level_\"7\""};
    report.Level = "Level_7";
    report.Stage = "Lose";
    // Values whose shortest decimal form needs all nine digits.
    report.Figure = std::array<float, 3>{std::nextafter(1.0f, 2.0f), -3.14159274f, 1e-38f};
    report.PlayerLevel = 9;
    report.PlayerLevelName = "Level_7";
    // The largest 32-bit signed value, which a detour through float would round.
    report.Coins = 2147483647;
    report.Save(data.Path() / "report.json");
    // Exact equality, so a single lost bit in one of the figure's floats fails the test.
    EXPECT_EQ(RunReport::Load(data.Path() / "report.json"), report);
    // No temporary file may stay behind beside the finished report.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "report.json.tmp"));

    RunReport empty;
    EXPECT_EQ(RunReport::Parse(empty.ToJson()), empty);
    // A missing level comes back as missing, not as an empty name.
    EXPECT_FALSE(RunReport::Parse(empty.ToJson()).Level.has_value());
}

TEST(RunReportTest, WhatIsNoReportIsAnErrorNamingItsSource) {
    // In turn: no text, an unclosed object, a wrong root, a wrong field type, and an object that
    // has valid fields but not the whole set.
    for (const char* text : {"", "{", "[]", R"({"frames": "many"})",
                             R"({"frames": 1, "scenes": [], "level": null, "stage": null})"}) {
        try {
            RunReport::Parse(text, "r.json");
            // Reached only when Parse returned instead of throwing.
            ADD_FAILURE() << "parsed: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("r.json: not a run report"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(RunReport::Load("/nonexistent/folder/report.json"), std::runtime_error);
    // Saving does not create missing folders; it throws as loading does.
    EXPECT_THROW(RunReport{}.Save("/nonexistent/folder/report.json"), std::runtime_error);
}

}  // namespace
}  // namespace app::testing
