// The solution file as the game reads it: written, then loaded by engine::InputScript.

#include "tools/solver/SolutionFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace tools::solver {
namespace {

using engine::EPointerAction;
using engine::ScriptedPointerEvent;

// Carries no position of its own: the event stays default and the target name says what is tapped.
ScriptedPointerEvent Tap(std::int64_t frame) {
    return {.Frame = frame, .Event = {}, .Target = "StartToPlay"};
}

// The reverse of Tap: the position is given and the target stays empty.
ScriptedPointerEvent Pointer(std::int64_t frame, EPointerAction action, float x, float y) {
    return {.Frame = frame, .Event = {action, {x, y}}, .Target = {}};
}

// Built once and returned by reference, so each test compares against the same list. Frames rise
// from 1 to 92, and the fractional positions, some close to the edges of a 540 by 960 screen, must
// survive the trip through text exactly, as the tests compare with equality and no tolerance.
const std::vector<ScriptedPointerEvent>& Events() {
    static const std::vector<ScriptedPointerEvent> events{
        Tap(1),
        Pointer(40, EPointerAction::Down, 72.1f, 640.3f),
        Pointer(41, EPointerAction::Move, 101.7f, 611.0f),
        Pointer(42, EPointerAction::Move, 130.0f, 580.9f),
        Pointer(43, EPointerAction::Up, 130.0f, 580.9f),
        Pointer(90, EPointerAction::Down, 0.0f, 959.9f),
        Pointer(91, EPointerAction::Move, 539.9f, 0.1f),
        Pointer(92, EPointerAction::Up, 539.9f, 0.1f),
    };
    return events;
}

TEST(SolutionFileTest, TextReadsBackAsTheSameEvents) {
    const engine::InputScript script =
        engine::InputScript::Parse(SolutionText(Events()), "solution", 540, 960);
    EXPECT_EQ(script.Events(), Events());
}

TEST(SolutionFileTest, SavedFileLoadsAsTheSameEventsAndReplacesAnOldOne) {
    // The process id keeps test programs running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("snipfall-solution-file-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The levels directory does not exist yet, so the first save has to create it.
    const auto path = dir / "levels" / "Level_9.json";
    // A different, shorter solution goes in first; if the second save appended to it or left it in
    // place, the comparison below would fail.
    SaveSolution(path, {Tap(3)});
    SaveSolution(path, Events());
    const engine::InputScript script = engine::InputScript::Load(path, 540, 960);
    EXPECT_EQ(script.Events(), Events());
    EXPECT_EQ(script.LastFrame(), 92);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove_all(dir);
}

TEST(SolutionFileTest, ASolutionFoundOnAnotherScreenNamesItAndPlaysOnTheDefaultOne) {
    // The default screen is not written, so the stored solutions read as they always did.
    EXPECT_EQ(SolutionText(Events()).rfind("{\"events\": [", 0), 0u);
    EXPECT_EQ(SolutionText(Events(), {540, 960}), SolutionText(Events()));

    // Positions here are in pixels of the 1080 by 1920 screen. Parsing for 540 by 960 halves both
    // axes, so (1080, 1920) comes back as (540, 960).
    const std::string text = SolutionText({Pointer(5, EPointerAction::Down, 1080.0f, 1920.0f),
                                           Pointer(6, EPointerAction::Up, 540.0f, 960.0f)},
                                          {1080, 1920});
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(text.rfind(R"({"screen": {"width": 1080, "height": 1920},)", 0), 0u) << text;
    const engine::InputScript script = engine::InputScript::Parse(text, "solution", 540, 960);
    EXPECT_EQ(script.Events(), (std::vector{Pointer(5, EPointerAction::Down, 540.0f, 960.0f),
                                            Pointer(6, EPointerAction::Up, 270.0f, 480.0f)}));
}

TEST(SolutionFileTest, NoEventsIsAnEmptyList) {
    EXPECT_TRUE(engine::InputScript::Parse(SolutionText({}), "empty", 540, 960).Events().empty());
}

}  // namespace
}  // namespace tools::solver
