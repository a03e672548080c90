// What a recording made in a window holds besides the pointer, played back by the executable's
// host: a loss of the focus pauses a level in play as the window's own did.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;

TEST(InputReplayTest, ARecordedLossOfTheFocusPausesTheLevelInPlay) {
    const ScratchData data("input-replay");
    data.Write("focus.json", R"({"events": [
        {"frame": 76, "type": "tap", "target": "StartToPlay"},
        {"frame": 100, "type": "focuslost"}]})");
    Options o = HeadlessOptions(data.Path(), "Level_1");
    o.InputFile = data.Path() / "focus.json";
    o.RecordInput = data.Path() / "again.json";
    Game game(o);
    game.Frames(100);
    EXPECT_EQ(game.Stage(), EGameStage::Play);
    game.Frames(3);
    EXPECT_EQ(game.Stage(), EGameStage::Pause);
    game.Host.Finish();
    // Played again, the recording holds the loss of the focus in its frame.
    EXPECT_NE(data.Read("again.json").find(R"({"frame":100,"type":"focuslost"})"),
              std::string::npos)
        << data.Read("again.json");
}

}  // namespace
}  // namespace app::testing
