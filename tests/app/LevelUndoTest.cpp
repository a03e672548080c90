// The undo of cuts is exact: a level started directly and played from its stored solution, taken
// back by an undo, is bit for bit (every body's pose and velocities) where the plain run was in
// that frame, and making the solution's remaining strokes again wins it in the same level frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiLocator.h"
#include "game/gameplay/ILevelUndo.h"
#include "game/gameplay/LevelWindows.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;

std::string SolutionOf(const std::string& level) {
    return std::string(SNIPFALL_ASSETS) + "/levels/solutions/" + level + ".json";
}

const ScratchData& Data() {
    static const ScratchData data("level-undo");
    return data;
}

/// Feeds a solution's events with a shift of frames that an undo sets, so that the strokes after
/// it come at the same level frames as in the plain run.
class Feeder {
public:
    /// shift: the loop's frame of the solution's frame 0.
    explicit Feeder(const std::string& level, std::int64_t shift = 0)
        : _events(engine::InputScript::Load(SolutionOf(level), 540, 960).Events()), _shift(shift) {}

    /// Queues the events of the next frame of game.
    void Queue(Game& game) {
        const std::int64_t frame = game.Host.Loop().Clock().FrameCount + 1 - _shift;
        std::vector<engine::ScriptedPointerEvent> due;
        while (_next < _events.size() && _events[_next].Frame <= frame) {
            due.push_back(_events[_next++]);
        }
        engine::SceneRuntime& runtime = game.Host.Runtime();
        game.Host.QueueInput([due, &runtime](engine::Input& input) {
            engine::InputScript script(due);
            script.Feed(input, INT64_MAX, engine::UiLocator::For(runtime));
        });
    }
    /// From now on, level frame f is fed in the loop's frame f + shift; the events from the
    /// first one at or after firstFrame come again.
    void Replay(std::int64_t firstFrame, std::int64_t shift) {
        _shift = shift;
        _next = 0;
        while (_next < _events.size() && _events[_next].Frame < firstFrame) {
            ++_next;
        }
    }
    std::vector<std::int64_t> Presses() const {
        std::vector<std::int64_t> presses;
        for (const engine::ScriptedPointerEvent& e : _events) {
            if (!e.IsTap() && !e.IsKey() && e.Event.Action == engine::EPointerAction::Down) {
                presses.push_back(e.Frame);
            }
        }
        return presses;
    }

private:
    std::vector<engine::ScriptedPointerEvent> _events;
    std::size_t _next = 0;
    std::int64_t _shift = 0;
};

std::uint64_t Hash(Game& game) {
    return game.Level().Resolve<engine::PhysicsWorld>().StateHash();
}

struct PlainRun {
    std::vector<std::uint64_t> HashAfterFrame;  // by frame of the loop
    std::int64_t WinFrame = -1;
};

/// Where the solution's frame 0 falls in the loop's frames: 0 for a level the run starts with;
/// for one reached by a scene change (from Level_1), so that its START comes as soon as it can
/// be pressed.
std::int64_t ReachLevel(Game& game, const std::string& level, bool bySceneChange) {
    if (!bySceneChange) {
        return 0;
    }
    game.Loading().LoadScene(level);
    EXPECT_TRUE(game.RunUntil([&] { return game.Host.StartPromptReady(); }));
    constexpr std::int64_t solutionStart = 76;  // the solutions press START at frame 76
    return game.Host.Loop().Clock().FrameCount + 1 - solutionStart;
}

std::string FirstScene(bool bySceneChange, const std::string& level) {
    return bySceneChange ? "Level_1" : level;
}

PlainRun PlayPlain(const std::string& level, bool bySceneChange = false) {
    Game game(HeadlessOptions(Data().Path(), FirstScene(bySceneChange, level)));
    Feeder feeder(level, ReachLevel(game, level, bySceneChange));
    PlainRun run;
    run.HashAfterFrame.resize(static_cast<std::size_t>(game.Host.Loop().Clock().FrameCount + 1));
    for (int i = 0; i < 1200 && run.WinFrame < 0; ++i) {
        feeder.Queue(game);
        game.Host.Frame();
        run.HashAfterFrame.push_back(Hash(game));
        if (game.Stage() == EGameStage::Complete) {
            run.WinFrame = game.Host.Loop().Clock().FrameCount;
        }
    }
    return run;
}

struct UndoCase {
    std::string Level;
    int Count;  // strokes taken back, all of them when 0
    bool BySceneChange = false;
};

class LevelUndoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(LevelUndoTest, AnUndoIsTheRunBeforeTheStrokeAndTheSolutionStillWinsInTheSameFrame) {
    const UndoCase& c = GetParam();
    const PlainRun plain = PlayPlain(c.Level, c.BySceneChange);
    ASSERT_GT(plain.WinFrame, 0) << "the stored solution of " << c.Level << " no longer wins";

    Game game(HeadlessOptions(Data().Path(), FirstScene(c.BySceneChange, c.Level)));
    const std::int64_t start = ReachLevel(game, c.Level, c.BySceneChange);
    Feeder feeder(c.Level, start);
    std::vector<std::int64_t> presses = feeder.Presses();
    for (std::int64_t& press : presses) {
        press += start;  // in the loop's frames
    }
    const int count = c.Count == 0 ? static_cast<int>(presses.size()) : c.Count;
    game::ILevelUndo& undo = game.Level().Resolve<game::ILevelUndo>();
    // Play up to the last stroke, and a few frames past it, before the figure lands.
    while (game.Host.Loop().Clock().FrameCount < presses.back() + 3) {
        feeder.Queue(game);
        game.Host.Frame();
    }
    ASSERT_EQ(game.Stage(), EGameStage::Play);
    ASSERT_EQ(undo.UndoableStrokes(), static_cast<int>(presses.size()));
    ASSERT_TRUE(undo.Undo(count));
    EXPECT_EQ(undo.UndoableStrokes(), 0) << "no second undo while one is under way";
    int frames = 0;
    while (undo.UndoInProgress()) {
        game.Host.Frame();
        ASSERT_LT(++frames, 100);
    }
    game::ILevelUndo& after = game.Level().Resolve<game::ILevelUndo>();
    const std::int64_t target = presses[presses.size() - static_cast<std::size_t>(count)] - 1;
    EXPECT_EQ(game.Stage(), EGameStage::Play);
    EXPECT_EQ(after.UndoableStrokes(), static_cast<int>(presses.size()) - count);
    EXPECT_EQ(Hash(game), plain.HashAfterFrame[static_cast<std::size_t>(target)])
        << c.Level << " after the undo is not where the plain run was at frame " << target;
    ASSERT_LT(target, plain.WinFrame);

    const std::int64_t shift = game.Host.Loop().Clock().FrameCount - target;
    feeder.Replay(target + 1 - start, start + shift);
    std::int64_t won = -1;
    for (int i = 0; i < 1200 && won < 0; ++i) {
        feeder.Queue(game);
        game.Host.Frame();
        if (game.Stage() == EGameStage::Complete) {
            won = game.Host.Loop().Clock().FrameCount - shift;
        }
    }
    EXPECT_EQ(won, plain.WinFrame);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelUndoTest,
                         ::testing::Values(UndoCase{"Level_2", 1}, UndoCase{"Level_6", 1},
                                           UndoCase{"Level_11", 2}, UndoCase{"Level_15", 0},
                                           UndoCase{"Level_13", 1}, UndoCase{"Level_2", 1, true},
                                           UndoCase{"Level_14", 2, true}),
                         [](const ::testing::TestParamInfo<UndoCase>& info) {
                             return info.param.Level + "_" + std::to_string(info.param.Count) +
                                    (info.param.BySceneChange ? "_BySceneChange" : "");
                         });

// Plays a level's stored solution up to the loop's frame `frame`.
void PlayTo(Game& game, Feeder& feeder, std::int64_t frame) {
    while (game.Host.Loop().Clock().FrameCount < frame) {
        feeder.Queue(game);
        game.Host.Frame();
    }
}

// Only cutting strokes count, only while the level plays (or is paused or lost), and only as
// many as there were; the undo of a level that is being undone is refused.
TEST(LevelUndoLimitsTest, OnlyCutsOfALevelInPlayCanBeTakenBack) {
    Game game(HeadlessOptions(Data().Path(), "Level_2"));
    Feeder feeder("Level_2");
    game::ILevelUndo& undo = game.Level().Resolve<game::ILevelUndo>();
    const auto until = [&](std::int64_t frame) { PlayTo(game, feeder, frame); };
    until(60);
    EXPECT_EQ(game.Stage(), EGameStage::Start);
    EXPECT_EQ(undo.UndoableStrokes(), 0);
    until(87);  // playing, before the first stroke
    EXPECT_EQ(game.Stage(), EGameStage::Play);
    EXPECT_EQ(undo.UndoableStrokes(), 0);
    EXPECT_FALSE(undo.Undo(1));
    EXPECT_FALSE(game.Visible("UndoButton"));
    // A press and a drag that cut nothing is no stroke to take back.
    game.Drag({-6.0f, 0.5f, 0.0f}, {-5.0f, 0.5f, 0.0f}, 3);
    EXPECT_EQ(undo.UndoableStrokes(), 0);
    EXPECT_FALSE(undo.UndoInProgress());
    EXPECT_FALSE(game.Visible("UndoButton"));
}

TEST(LevelUndoLimitsTest, AWonLevelHasNothingToTakeBackAndCountsOutOfRangeAreRefused) {
    Game game(HeadlessOptions(Data().Path(), "Level_2"));
    Feeder feeder("Level_2");
    game::ILevelUndo& undo = game.Level().Resolve<game::ILevelUndo>();
    PlayTo(game, feeder, 140);
    ASSERT_EQ(undo.UndoableStrokes(), 2);
    EXPECT_TRUE(game.Visible("UndoButton"));
    EXPECT_FALSE(game.Visible("UndoRewind"));
    EXPECT_FALSE(undo.Undo(0));
    EXPECT_FALSE(undo.Undo(3));
    EXPECT_FALSE(undo.UndoInProgress());
    ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Complete; }));
    EXPECT_EQ(undo.UndoableStrokes(), 0);
    EXPECT_FALSE(undo.Undo(1));
}

// UNDO pressed by a finger on the touch screen, as SDL reports it (normalised, from the
// top-left), takes back the last stroke as the mouse does.
TEST(LevelUndoTouchTest, AFingerOnUndoTakesBackTheLastStroke) {
    Game game(HeadlessOptions(Data().Path(), "Level_2"));
    Feeder feeder("Level_2");
    game::ILevelUndo& undo = game.Level().Resolve<game::ILevelUndo>();
    PlayTo(game, feeder, 140);
    ASSERT_EQ(undo.UndoableStrokes(), 2);
    const auto at = engine::UiLocator::ScreenCentreOf(game.Host.Runtime(), "UndoButton");
    ASSERT_TRUE(at.has_value());
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = at->x / static_cast<float>(game.Host.GetOptions().Width);
        e.tfinger.y = 1.0f - at->y / static_cast<float>(game.Host.GetOptions().Height);
        game.Host.QueueInput([e](engine::Input& input) { input.HandleEvent(e); });
    }
    game.Host.Frame();
    ASSERT_TRUE(game.RunUntil([&] { return !undo.UndoInProgress(); }, 60));
    EXPECT_EQ(undo.UndoableStrokes(), 1);
    EXPECT_EQ(game.Stage(), EGameStage::Play);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The hint takes cuts back from the pause menu: the world's simulation, off in the pause, runs
// again in the rebuilt level, which plays on exactly as the plain run did.
TEST(LevelUndoPauseTest, AnUndoFromThePauseMenuPlaysOnExactly) {
    const PlainRun plain = PlayPlain("Level_2");
    Game game(HeadlessOptions(Data().Path(), "Level_2"));
    Feeder feeder("Level_2");
    PlayTo(game, feeder, 140);
    game.Tap("InGameMenuButton");
    game.Frames(2);
    ASSERT_EQ(game.Stage(), EGameStage::Pause);
    ASSERT_FALSE(game.Host.Physics().AutoSimulation());
    game::ILevelUndo& undo = game.Level().Resolve<game::ILevelUndo>();
    ASSERT_EQ(undo.UndoableStrokes(), 2);
    ASSERT_TRUE(undo.Undo(1));
    EXPECT_FALSE(undo.Undo(1)) << "a second undo while one is under way";
    while (undo.UndoInProgress()) {
        game.Host.Frame();
    }
    EXPECT_EQ(game.Stage(), EGameStage::Play);
    EXPECT_TRUE(game.Host.Physics().AutoSimulation());
    EXPECT_EQ(game.TopLevelWindow(), game::LevelWindows::GameHud);
    EXPECT_EQ(Hash(game), plain.HashAfterFrame[133]);
}

}  // namespace
}  // namespace app::testing
