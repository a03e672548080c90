// Every level won by following its hint alone: the game started directly, START pressed, HINT
// pressed in the pause menu, and then only the ghost's strokes fed back as the finger, each point
// where the ghost shows it. Play starts at the solution's own frame, as soon as the prompt can be
// pressed, and when the camera's glide ends by itself: the strokes' moments follow START.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/gameplay/HintPlan.h"
#include "game/gameplay/ILevelUndo.h"
#include "game/screens/level/HintController.h"
#include "game/services/AnalyticsEventLog.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using game::EGameStage;
using game::EHintCue;

// The frame the stored solutions press START in; a press as soon as the prompt can be pressed
// (while the figure still sways out of its spawn pose); no press, play starting when the camera's
// glide over the level ends.
constexpr int SolutionPress = 76;
constexpr int FirstPress = 0;
constexpr int GlideEnd = -1;

struct HintCase {
    int Level;
    int Press;  // 0: as soon as the prompt can be pressed
};

std::string LevelName(int n) {
    return "Level_" + std::to_string(n);
}

Options WithFrameTime(Options options, float dt) {
    options.Dt = dt;
    return options;
}

class HintPlay {
public:
    /// dt: every frame's length in seconds (a window's frames are not the solver's).
    explicit HintPlay(const std::string& level, float dt = 1.0f / 60.0f)
        : data("hint-" + level),
          game(WithFrameTime(HeadlessOptions(data.Path(), level), dt)),
          menuFrames(static_cast<int>(std::lround(50.0f / (60.0f * dt)))) {}

    int Next() { return static_cast<int>(game.Host.Loop().Clock().FrameCount + 1); }
    game::HintController& Hint() { return game.Level().Resolve<game::HintController>(); }

    /// START at frame press (or the first frame it can be pressed), then HINT from the menu.
    void StartAndAskForTheHint(int press) {
        Start(press);
        AskFromTheMenu();
    }
    /// Play from START pressed at frame press (GlideEnd: no press).
    void Start(int press) {
        if (press == GlideEnd) {
            ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Play; }));
        } else {
            ASSERT_TRUE(
                game.RunUntil([&] { return game.Host.StartPromptReady() && Next() >= press; }));
            game.Tap("StartToPlay");
            ASSERT_TRUE(game.RunUntil([&] { return game.Stage() == EGameStage::Play; }, 10));
        }
    }
    void AskFromTheMenu() {
        game.Tap("InGameMenuButton");
        game.Frames(menuFrames);  // the panels slide in
        ASSERT_EQ(game.TopLevelWindow(), "InGameMenu");
        game.Tap("HintButton");
        game.Frames(1);
        ASSERT_EQ(game.Stage(), EGameStage::Play);
        ASSERT_TRUE(Hint().Active());
    }

    /// Feeds the ghost's finger, frame by frame, until the level ends; the stage it ended in.
    EGameStage FollowTheGhost(int frames) {
        for (int i = 0; i < frames; ++i) {
            const EGameStage stage = game.Stage();
            if (stage == EGameStage::Complete || stage == EGameStage::Lose) {
                return stage;
            }
            FeedGhost();
            game.Host.Frame();
        }
        return game.Stage();
    }

    /// As FollowTheGhost, for frames of any length: the finger moves when the ghost does (each
    /// of the ghost's steps lasts a frame of the solution, which may span several frames here).
    EGameStage FollowTheGhostAtItsPace(int frames) {
        for (int i = 0; i < frames; ++i) {
            const EGameStage stage = game.Stage();
            if (stage == EGameStage::Complete || stage == EGameStage::Lose) {
                return stage;
            }
            const auto ghost = Hint().CurrentGhost();
            const std::pair<int, int> at =
                ghost ? std::pair{ghost->Stroke, ghost->Cue.Step} : std::pair{-1, -1};
            if (at != _lastGhost) {
                FollowLikeAPlayer();
            }
            _lastGhost = at;
            game.Host.Frame();
        }
        return game.Stage();
    }

    /// The "hint" events of the analytics log, with their parameters as logged.
    std::vector<std::string> HintEvents() {
        std::vector<std::string> events;
        std::istringstream lines(data.Read(std::string(game::AnalyticsEventLog::FILE_NAME)));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("\"name\":\"hint\"") != std::string::npos &&
                line.find("\"client\":\"product\"") != std::string::npos) {
                events.push_back(line);
            }
        }
        return events;
    }

    ScratchData data;
    Game game;
    /// Frames the pause menu's panels take to slide in (50 at 60 a second).
    int menuFrames;
    int pressed = 0;
    /// Whether the ghost is followed by a finger on the touch screen instead of the mouse.
    bool touch = false;

private:
    std::pair<int, int> _lastGhost{-1, -1};
    bool _down = false;

    /// A player's finger after the ghost: down where it first sees the ghost draw (frames
    /// longer than the solution's may show the stroke from its second step on), along with it,
    /// and up where the ghost's stroke ends.
    void FollowLikeAPlayer() {
        const auto ghost = Hint().CurrentGhost();
        const bool drawing =
            ghost && (ghost->Cue.Cue == EHintCue::Drawing || ghost->Cue.Cue == EHintCue::Again);
        if (!drawing) {
            if (_down) {
                game.Press(engine::EPointerAction::Up, _last);
                _down = false;
            }
            return;
        }
        const game::HintStroke& stroke = Plan().Strokes[static_cast<std::size_t>(ghost->Stroke)];
        if (!_down) {
            // The ghost's dotted path shows where the stroke begins.
            _last = game.ScreenOf(stroke.From);
            game.Press(engine::EPointerAction::Down, _last);
            _down = true;
            ++pressed;
            return;
        }
        if (_lift || ghost->Cue.Step > stroke.Steps) {
            // At the stroke's end (a long frame may step from its last move to a redraw).
            game.Press(engine::EPointerAction::Up, _last);
            _down = false;
            _lift = false;
            return;
        }
        _last = game.ScreenOf(ghost->Finger);
        game.Press(engine::EPointerAction::Move, _last);
        _lift = ghost->Cue.Step >= stroke.Steps;
    }
    bool _lift = false;
    engine::Vector2 _last;

    void FeedGhost() {
        const auto ghost = Hint().CurrentGhost();
        if (!ghost || (ghost->Cue.Cue != EHintCue::Drawing && ghost->Cue.Cue != EHintCue::Again)) {
            return;
        }
        const int steps = Plan().Strokes[static_cast<std::size_t>(ghost->Stroke)].Steps;
        const engine::Vector2 at = game.ScreenOf(ghost->Finger);
        const engine::EPointerAction action = ghost->Cue.Step == 0 ? engine::EPointerAction::Down
                                              : ghost->Cue.Step <= steps
                                                  ? engine::EPointerAction::Move
                                                  : engine::EPointerAction::Up;
        pressed += action == engine::EPointerAction::Down ? 1 : 0;
        if (!touch) {
            game.Press(action, at);
            return;
        }
        // A finger on the touch screen, as SDL reports it: normalised, from the top-left.
        SDL_Event e{};
        e.type = action == engine::EPointerAction::Down   ? SDL_FINGERDOWN
                 : action == engine::EPointerAction::Move ? SDL_FINGERMOTION
                                                          : SDL_FINGERUP;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = at.x / static_cast<float>(game.Host.GetOptions().Width);
        e.tfinger.y = 1.0f - at.y / static_cast<float>(game.Host.GetOptions().Height);
        game.Host.QueueInput([e](engine::Input& input) { input.HandleEvent(e); });
    }
    const game::HintPlan& Plan() { return *Hint().Plan(); }
};

class HintPlayTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintPlayTest, FollowingTheGhostAloneWinsTheLevel) {
    const HintCase c = GetParam();
    HintPlay play(LevelName(c.Level));
    play.StartAndAskForTheHint(c.Press);
    const auto plan =
        game::LoadHintPlan(std::string(SNIPFALL_ASSETS) + "/levels/hints", LevelName(c.Level));
    ASSERT_TRUE(plan.has_value());

    EXPECT_EQ(play.FollowTheGhost(1500), EGameStage::Complete);
    // One press per stroke of the solution, each one on time and on the solution's ropes.
    EXPECT_EQ(play.pressed, static_cast<int>(plan->Strokes.size()));
    EXPECT_EQ(game::FollowedStrokes(*plan, play.Hint().Made()),
              static_cast<int>(plan->Strokes.size()));
    EXPECT_EQ(play.HintEvents().size(), plan->Strokes.size()) << "one \"hint\" a stroke shown";
}

std::vector<HintCase> Cases() {
    std::vector<HintCase> cases;
    for (int level = 1; level <= 15; ++level) {
        for (int press : {SolutionPress, FirstPress, GlideEnd}) {
            cases.push_back({level, press});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HintPlayTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HintCase>& info) {
                             const int press = info.param.Press;
                             return LevelName(info.param.Level) +
                                    (press == GlideEnd ? std::string("_GlideEnd")
                                                       : "_Press" + std::to_string(press));
                         });

// A window's frames follow its display (120 Hz) or a slow machine's pace (30 a second): the
// ghost keeps to the level's time, not to the count of frames, and following it still wins.
TEST(HintAtOtherFrameRatesTest, FollowingTheGhostWinsWhateverTheFramesLast) {
    for (const float dt : {1.0f / 120.0f, 1.0f / 30.0f}) {
        for (const int level : {1, 9, 15}) {
            SCOPED_TRACE(LevelName(level) + " at " + std::to_string(1.0f / dt) +
                         " frames a second");
            HintPlay play(LevelName(level), dt);
            play.Start(GlideEnd);
            play.AskFromTheMenu();
            const int strokes = static_cast<int>(play.Hint().Plan()->Strokes.size());
            EXPECT_EQ(play.FollowTheGhostAtItsPace(static_cast<int>(30.0f / (60.0f * dt)) * 100),
                      EGameStage::Complete);
            EXPECT_EQ(play.pressed, strokes);
            EXPECT_EQ(game::FollowedStrokes(*play.Hint().Plan(), play.Hint().Made()), strokes);
        }
    }
}

TEST(HintByTouchTest, AFingerFollowingTheGhostWinsAsTheMouseDoes) {
    for (const int level : {1, 9}) {
        HintPlay play(LevelName(level));
        play.touch = true;
        play.StartAndAskForTheHint(SolutionPress);
        EXPECT_EQ(play.FollowTheGhost(1500), EGameStage::Complete) << LevelName(level);
        EXPECT_EQ(play.pressed, static_cast<int>(play.Hint().Plan()->Strokes.size()));
    }
}

// Level_1's strokes across the cutting plane: across every rope (the figure drops).
constexpr float Plane = -0.25f;
const engine::Vector3 LeftOfEverything{-2.6f, 8.2f, Plane};
const engine::Vector3 RightOfEverything{3.2f, 8.2f, Plane};

class HintFlowTest : public ::testing::Test {
protected:
    void LoseLevel1(HintPlay& play) {
        play.Start(SolutionPress);
        play.game.Drag(LeftOfEverything, RightOfEverything, 30);
        ASSERT_TRUE(play.game.RunUntil([&] { return play.game.Stage() == EGameStage::Lose; }, 600));
        play.game.Frames(60);  // the screen slides in
        ASSERT_EQ(play.game.TopLevelWindow(), "GameOver");
    }
    void WaitForLevel1(HintPlay& play) {
        ASSERT_TRUE(play.game.RunUntil([&] {
            return play.game.LevelRunning("Level_1") && play.game.Host.StartPromptReady();
        }));
    }
};

TEST_F(HintFlowTest, TheGameOverScreenOffersTheHintFromTheSecondLossAndItWinsAfterTheUndo) {
    HintPlay play("Level_1");
    LoseLevel1(play);
    EXPECT_TRUE(play.game.Visible("Restart"));
    EXPECT_FALSE(play.game.Visible("HintButton")) << "not after the first loss";
    play.game.Tap("Restart");
    WaitForLevel1(play);

    LoseLevel1(play);
    ASSERT_TRUE(play.game.Visible("HintButton")) << "the reload kept the count of losses";
    play.game.Tap("HintButton");
    // The fatal cut is taken back by the game's own undo: the figure hangs again just after
    // START, and the hint shows the solution's stroke from there.
    game::ILevelUndo& undo = play.game.Host.Project().Resolve<game::ILevelUndo>();
    ASSERT_TRUE(play.game.RunUntil(
        [&] { return !undo.UndoInProgress() && play.game.Stage() == EGameStage::Play; }));
    EXPECT_EQ(undo.UndoableStrokes(), 0);
    EXPECT_TRUE(play.Hint().Active());
    EXPECT_TRUE(play.Hint().Made().empty());
    EXPECT_EQ(play.FollowTheGhost(600), EGameStage::Complete);
    EXPECT_EQ(play.pressed, 1);
}

TEST_F(HintFlowTest, ALatePlayerIsPausedIntoTheMenuWhoseHintRestartsTheLevel) {
    HintPlay play("Level_1");
    play.StartAndAskForTheHint(SolutionPress);
    const game::HintStroke stroke = play.Hint().Plan()->Strokes.front();
    // No stroke: the window goes by, and the hint pauses into the menu with its offer.
    ASSERT_TRUE(play.game.RunUntil([&] { return play.game.Stage() == EGameStage::Pause; },
                                   stroke.Last + 10));
    EXPECT_EQ(play.Hint().Now(), stroke.Last + 1);
    play.game.Frames(50);
    EXPECT_EQ(play.game.TopLevelWindow(), "InGameMenu");
    EXPECT_EQ(play.Hint().Advice().Kind, game::EHintAdvice::Restart);
    ASSERT_TRUE(play.game.Visible("HintOffer"));
    play.game.Tap("HintButton");
    WaitForLevel1(play);
    EXPECT_TRUE(play.Hint().Active());
    play.Start(SolutionPress);
    EXPECT_EQ(play.FollowTheGhost(600), EGameStage::Complete);
}

TEST_F(HintFlowTest, ALevelWithoutAHintFileHasNoHintButton) {
    // The shipped assets but for the hint files.
    ScratchData data("hint-none");
    const std::filesystem::path assets = data.Path() / "assets";
    std::filesystem::create_directories(assets / "levels");
    for (const auto& entry : std::filesystem::directory_iterator(SNIPFALL_ASSETS)) {
        if (entry.path().filename() != "levels") {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      assets / entry.path().filename());
        }
    }
    Options options = HeadlessOptions(data.Path() / "data", "Level_1");
    options.Assets = assets;
    Game game(options);
    ASSERT_TRUE(game.RunUntil([&] { return game.Host.StartPromptReady(); }));
    game.Tap("StartToPlay");
    game.Frames(2);
    game.Tap("InGameMenuButton");
    game.Frames(50);
    ASSERT_TRUE(game.Visible("Continue"));
    EXPECT_FALSE(game.Visible("HintButton"));
    EXPECT_FALSE(game.Level().Resolve<game::HintController>().Available());
}

// Stands in for the level undo: it takes the count asked for and reports the undo under way
// for a few frames, as a spread undo does; it does not rewind the level.
class FakeUndo : public game::ILevelUndo {
public:
    int UndoableStrokes() const override { return Undoable; }
    bool Undo(int count) override {
        if (count < 1 || count > Undoable) {
            return false;
        }
        Asked.push_back(count);
        FramesLeft = 3;
        return true;
    }
    bool UndoInProgress() const override { return FramesLeft > 0; }

    int Undoable = 0;
    int FramesLeft = 0;
    std::vector<int> Asked;
};

TEST_F(HintFlowTest, ALatePlayerIsTakenBackByTheUndoToThePressOfTheLastStrokeOnTheSolution) {
    HintPlay play("Level_2");
    FakeUndo undo;
    // In place of the game's own undo, which rewinds for real (LevelUndoTest covers it).
    play.game.Host.Project().Unbind<game::ILevelUndo>();
    play.game.Host.Project().Bind<game::ILevelUndo>().FromInstance(undo);
    // The level's scope built before the binding has no undo; the reloaded one has.
    play.game.Loading().ReloadScene();
    ASSERT_TRUE(play.game.RunUntil(
        [&] { return play.game.Host.StartPromptReady() && play.Next() >= 2 * SolutionPress; }));
    play.Start(2 * SolutionPress);
    play.AskFromTheMenu();
    const game::HintPlan plan = *play.Hint().Plan();
    // The first stroke as the ghost draws it, then no more: the second's window goes by.
    for (int i = 0; i < 200 && !(play.Hint().Made().size() == 1u &&
                                 play.Hint().Now() > plan.Strokes[0].Frame + 8);
         ++i) {
        play.FollowTheGhost(1);
    }
    ASSERT_EQ(play.Hint().Made().size(), 1u);
    undo.Undoable = 1;
    const int firstPress = play.Hint().Made().front().PressFrame;
    ASSERT_EQ(firstPress, plan.Strokes[0].Frame);
    ASSERT_TRUE(play.game.RunUntil([&] { return play.game.Stage() == EGameStage::Pause; },
                                   plan.Strokes[1].Last + 10));
    play.game.Frames(50);
    EXPECT_EQ(play.Hint().Advice(), (game::HintAdvice{game::EHintAdvice::Undo, 0, 1}));

    play.game.Tap("HintButton");
    EXPECT_EQ(undo.Asked, (std::vector<int>{1}));
    // While the undo plays back, the hint's account stands still; then it is the account of the
    // frame before the taken-back press, with that stroke to make again.
    for (; undo.FramesLeft > 0; --undo.FramesLeft) {
        play.game.Frames(1);
        EXPECT_EQ(play.Hint().Made().size(), 1u);
    }
    play.game.Frames(1);
    EXPECT_TRUE(play.Hint().Made().empty());
    EXPECT_EQ(play.Hint().Now(), firstPress);  // the frame before the press, one frame on
    const auto ghost = play.Hint().CurrentGhost();
    ASSERT_TRUE(ghost.has_value());
    EXPECT_EQ(ghost->Stroke, 0);
}

// A key or pad button event for the game's input, as the window delivers it.
SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event PadEvent(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

struct MenuKeys {
    std::string Name;
    SDL_Event (*Make)(int step, bool down);
};

class HintByKeysTest : public ::testing::TestWithParam<MenuKeys> {};

// Pause, one step up from CONTINUE to HINT, press: the keyboard's keys and the pad's buttons.
TEST_P(HintByKeysTest, TheMenusHintIsReachedAndPressedLikeItsOtherButtons) {
    HintPlay play("Level_3");
    play.Start(SolutionPress);
    auto press = [&](int step) {
        for (bool down : {true, false}) {
            const SDL_Event e = GetParam().Make(step, down);
            play.game.Host.QueueInput([e](engine::Input& input) { input.HandleEvent(e); });
            play.game.Frames(1);
        }
    };
    press(0);
    play.game.Frames(50);
    ASSERT_EQ(play.game.TopLevelWindow(), "InGameMenu");
    press(1);  // the first key selects CONTINUE, the menu's first button
    press(1);
    press(2);
    play.game.Frames(2);
    EXPECT_TRUE(play.Hint().Active());
    EXPECT_EQ(play.game.Stage(), EGameStage::Play);
    EXPECT_NE(play.game.TopLevelWindow(), "InGameMenu");
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAndPad, HintByKeysTest,
    ::testing::Values(MenuKeys{"Keyboard",
                               [](int step, bool down) {
                                   const SDL_Keycode keys[] = {SDLK_ESCAPE, SDLK_UP, SDLK_RETURN};
                                   return KeyEvent(keys[step], down);
                               }},
                      MenuKeys{"Pad",
                               [](int step, bool down) {
                                   const Uint8 buttons[] = {SDL_CONTROLLER_BUTTON_B,
                                                            SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                            SDL_CONTROLLER_BUTTON_A};
                                   return PadEvent(buttons[step], down);
                               }}),
    [](const ::testing::TestParamInfo<MenuKeys>& info) { return info.param.Name; });

}  // namespace
}  // namespace app::testing
