/*
 * Checks how a script of timed pointer, tap, key and focus events is read from JSON and played
 * into an Input. Text goes through Parse or Load, which either returns a script or throws an error
 * naming the file, the event and the field; Feed then delivers the events due by a given frame. A
 * script remembers how far it has been fed, so the tests call Feed with rising frame numbers,
 * usually just after BeginFrame, which clears the one-frame edges. Positions count pixels from the
 * bottom left, and are mapped when a file's screen differs from the one it is played on.
 */
#include "engine/input/InputScript.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using test::PointerState;
using test::StateOf;

using testing::HasSubstr;

// The same size a file without a "screen" entry is taken to be made for. Parsing such a file at
// this size maps each point onto itself, so expected coordinates can be copied straight from the
// JSON.
constexpr int Width = 540;
constexpr int Height = 960;

// Frames 120 and 121 are followed by a gap up to 130, which the test of late feeding uses to stop
// in the middle of the drag. The x of 300.5 shows that fractions of a pixel are kept.
const char* const DragFile = R"({"events": [
    {"frame": 120, "type": "down", "x": 270, "y": 480},
    {"frame": 121, "type": "move", "x": 300.5, "y": 470},
    {"frame": 130, "type": "up", "x": 320, "y": 460}
]})";

// The name given here is the one error messages start with, so tests that expect "input.json"
// depend on it. No file of that name is opened.
InputScript Parse(const std::string& text) {
    return InputScript::Parse(text, "input.json", Width, Height);
}

TEST(InputScriptTest, ReadsTheEventsOfADrag) {
    const InputScript script = Parse(DragFile);
    // Events keep the order of the file, and each one pairs its frame with an action and a
    // position in pixels.
    EXPECT_THAT(
        script.Events(),
        testing::ElementsAre(ScriptedPointerEvent{120, {EPointerAction::Down, {270.0f, 480.0f}}},
                             ScriptedPointerEvent{121, {EPointerAction::Move, {300.5f, 470.0f}}},
                             ScriptedPointerEvent{130, {EPointerAction::Up, {320.0f, 460.0f}}}));
    // The last event's frame, or -1 when there is none, so a loop from 0 up to and including
    // LastFrame() runs no frame for an empty script.
    EXPECT_EQ(script.LastFrame(), 130);
    EXPECT_EQ(Parse(R"({"events": []})").LastFrame(), -1);
}

// One event placed in a file that is otherwise fine.
std::string WithEvent(const std::string& event) {
    // The sound event in front makes the tested one event 1, as events count from 0. It also sets
    // the earliest frame allowed: frame 0 after it is refused as going backwards.
    return R"({"events": [{"frame": 1, "type": "move", "x": 1, "y": 1}, )" + event + "]}";
}

// The message is only a part of the expected error text, so a case can leave out the file name or
// the end of a long list of keys.
struct BadFile {
    std::string text;
    std::string message;
};

// Each case breaks one rule and is refused while parsing, before there is a script to feed.
TEST(InputScriptTest, BadFilesFailNamingTheFileTheEventAndTheField) {
    // Beyond wrong types and missing fields, these pin down rules between events. Frames may not
    // go back, "up" needs an earlier "down", and neither a second "down" nor a "tap" may come
    // while the pointer is held. A "tap" needs a target instead of x and y, and a key event needs
    // a key. The screen's edges count as on it, so x may be 540 but not 541. JSON errors count
    // lines and columns from 1: in the line with the doubled comma, four spaces and {"frame": 1,
    // fill 16 columns, so the second comma is at 17.
    const std::vector<BadFile> cases = {
        {WithEvent(R"({"frame": 2, "type": "down", "x": "left", "y": 1})"),
         R"(input.json: event 1, field "x": expected a number, got "left")"},
        {WithEvent(R"({"frame": 2, "type": "down", "x": 1})"), R"(event 1, field "y": missing)"},
        {WithEvent(R"({"frame": -1, "type": "down", "x": 1, "y": 1})"),
         R"(event 1, field "frame": expected a whole number of frames, 0 or more, got -1)"},
        {WithEvent(R"({"frame": 2.5, "type": "down", "x": 1, "y": 1})"),
         R"(event 1, field "frame": expected a whole number)"},
        {WithEvent(R"({"frame": 0, "type": "down", "x": 1, "y": 1})"),
         R"(event 1, field "frame": 0 is before the previous event's frame 1)"},
        {WithEvent(R"({"frame": 2, "type": "drag", "x": 1, "y": 1})"),
         R"(event 1, field "type": expected "down", "move", "up" or "tap", got "drag")"},
        {WithEvent(R"({"frame": 2, "type": 1, "x": 1, "y": 1})"),
         R"(event 1, field "type": expected "down", "move", "up" or "tap", got 1)"},
        {WithEvent(R"({"frame": 2, "type": "tap"})"), R"(event 1, field "target": missing)"},
        {WithEvent(R"({"frame": 2, "type": "keydown"})"), R"(event 1, field "key": missing)"},
        {WithEvent(R"({"frame": 2, "type": "keyup", "key": "f13"})"),
         R"(event 1, field "key": expected one of "left", "right")"},
        {WithEvent(R"({"frame": 2, "type": "keyup", "key": 4})"),
         R"(event 1, field "key": expected one of)"},
        {R"({"frameTimes": [0.01, -0.5], "events": []})",
         R"(input.json: field "frameTimes", frame 1: expected seconds from 0 to 1, got -0.5)"},
        {R"({"frameTimes": [2], "events": []})",
         R"(field "frameTimes", frame 0: expected seconds from 0 to 1, got 2)"},
        {R"({"frameTimes": 0.01, "events": []})",
         R"(field "frameTimes": expected an array of seconds, got 0.01)"},
        {WithEvent(R"({"frame": 2, "type": "tap", "target": ""})"),
         R"(event 1, field "target": expected the name of a UI element, got "")"},
        {WithEvent(R"({"frame": 2, "type": "tap", "target": 7})"),
         R"(event 1, field "target": expected the name of a UI element, got 7)"},
        {R"({"events": [{"frame": 1, "type": "down", "x": 1, "y": 1},
                        {"frame": 2, "type": "tap", "target": "Start"},
                        {"frame": 3, "type": "up", "x": 1, "y": 1}]})",
         R"(event 1, field "type": "tap" while the pointer is still down since event 0)"},
        {WithEvent(R"({"frame": 2, "type": "move", "x": 541, "y": 1})"),
         R"(event 1, field "x": 541 is off the screen, which spans 0 to 540 pixels)"},
        {WithEvent(R"({"frame": 2, "type": "move", "x": 0, "y": -0.5})"),
         R"(event 1, field "y": -0.5 is off the screen, which spans 0 to 960 pixels)"},
        {WithEvent(R"({"frame": 2, "type": "up", "x": 1, "y": 1})"),
         R"(event 1, field "type": "up" without a "down" before it)"},
        {R"({"events": [{"frame": 1, "type": "down", "x": 1, "y": 1},
                        {"frame": 2, "type": "down", "x": 1, "y": 1}]})",
         R"(event 1, field "type": "down" while the pointer is still down since event 0)"},
        {WithEvent("[1, 2]"), "input.json: event 1: expected an object like {\"frame\": 0"},
        {"[]", R"(input.json: expected an object like {"events": [...]} at the top, got [])"},
        {R"({"frames": []})", R"(input.json: field "events": missing)"},
        {R"({"events": 3})", R"(input.json: field "events": expected an array, got 3)"},
        {"{\n  \"events\": [\n    {\"frame\": 1,,}\n  ]\n}",
         "input.json: invalid JSON at line 3, column 17: syntax error"},
        {R"({"events": [)", "input.json: invalid JSON at line 1, column 12"},
    };
    // The text is printed with a failure because the cases have no names of their own.
    for (const BadFile& c : cases) {
        // Parsing happens inside the lambda so that the matcher can catch what it throws. An input
        // that parses without an error fails the test as well.
        EXPECT_THAT([&] { Parse(c.text); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.message)))
            << c.text;
    }
}

// Keys go down and up at their frames, between the pointer's events and inside a drag, and the
// frame times given are the script's.
TEST(InputScriptTest, KeysAndFrameTimesPlayAsWritten) {
    // Two frame times for four frames of events: the list may be shorter than the script.
    // "control" and "z" go down in one frame but only "z" comes up, which tells a held key apart
    // from a fresh edge later on.
    InputScript script = Parse(R"({"frameTimes": [0.02, 0.0171], "events": [
        {"frame": 0, "type": "down", "x": 10, "y": 10},
        {"frame": 1, "type": "keydown", "key": "control"},
        {"frame": 1, "type": "keydown", "key": "z"},
        {"frame": 2, "type": "keyup", "key": "z"},
        {"frame": 2, "type": "up", "x": 10, "y": 10},
        {"frame": 3, "type": "keydown", "key": "pad-y"}]})");
    EXPECT_EQ(script.FrameTime(0), 0.02f);
    EXPECT_EQ(script.FrameTime(1), 0.0171f);
    // Past the end of the list there is no time at all, rather than zero or the last one repeated,
    // so the caller has to bring its own.
    EXPECT_EQ(script.FrameTime(2), std::nullopt);
    Input input;
    // BeginFrame comes before Feed in each frame. The other way round it would clear the down and
    // up edges before they could be checked.
    input.BeginFrame();
    script.Feed(input, 0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.BeginFrame();
    script.Feed(input, 1);
    // Both keys went down in this frame, so the modifier is already held when the other key's edge
    // is seen.
    EXPECT_TRUE(input.GetKey(EKey::Control) && input.GetKeyDown(EKey::Z));
    input.BeginFrame();
    script.Feed(input, 2);
    EXPECT_TRUE(input.GetKeyUp(EKey::Z) && input.GetMouseButtonUp(0));
    // Releasing Z leaves Control held, as no "keyup" for it is in the script.
    EXPECT_TRUE(input.GetKey(EKey::Control));
    input.BeginFrame();
    script.Feed(input, 3);
    EXPECT_TRUE(input.GetKeyDown(EKey::GamepadY));
    // Finished turns true once the last event has been fed, even though Control and the pad button
    // are still held: the script releases nothing on its own.
    EXPECT_TRUE(script.Finished());
}

// A loss of the focus is handed to whoever runs the script, in its frame and order.
TEST(InputScriptTest, ALossOfTheFocusCallsItsHandler) {
    // The loss and the release of P share frame 1, so only their order in the file decides whether
    // P is still held when the handler runs.
    InputScript script = Parse(R"({"events": [
        {"frame": 0, "type": "keydown", "key": "p"},
        {"frame": 1, "type": "focuslost"},
        {"frame": 1, "type": "keyup", "key": "p"}]})");
    int lost = 0;
    bool heldWhenLost = false;
    Input input;
    // The handler looks at the Input while Feed is still under way. It holds references to the
    // locals, so the script must not be fed after they are gone.
    script.SetFocusLostHandler([&] {
        ++lost;
        heldWhenLost = input.GetKey(EKey::P);
    });
    script.Feed(input, 0);
    EXPECT_EQ(lost, 0);
    script.Feed(input, 1);
    EXPECT_EQ(lost, 1);
    // True only if the handler ran between the two events of frame 1: after the key went down, and
    // before its "keyup" was delivered.
    EXPECT_TRUE(heldWhenLost);
    // Feeding goes on after the handler returns, so the rest of the frame's events still arrive.
    EXPECT_FALSE(input.GetKey(EKey::P));
}

// A point on the screen "from" and where it must land on the screen "to", both in pixels from the
// bottom left.
struct ScreenCase {
    ScreenSize from;
    ScreenSize to;
    Vector2 point;
    Vector2 expected;
};

// Only the heights set the scale: s = to.Height / from.Height, y becomes y * s, and x becomes
// to.Width / 2 + (x - from.Width / 2) * s. From 540x960 to 1280x720, s is 0.75, so x = 70 lies 200
// left of the centre, then 150 left of it, at 640 - 150 = 490.
TEST(InputScriptTest, MapsPointsBetweenScreensAsTheViewScalesAboutTheCentre) {
    // The result is not clamped: in the 600x1200 case s is 1.25, and x = 10 goes to 300 - 260 *
    // 1.25 = -25, off the screen. The last case undoes an earlier one, which shows that the
    // mapping can be reversed.
    const std::vector<ScreenCase> cases = {
        // One screen: nothing moves.
        {{540, 960}, {540, 960}, {74.6f, 647.0f}, {74.6f, 647.0f}},
        // One shape: the plain scale, either way.
        {{540, 960}, {1080, 1920}, {74.5f, 647.0f}, {149.0f, 1294.0f}},
        {{720, 1280}, {540, 960}, {100.0f, 400.0f}, {75.0f, 300.0f}},
        {{540, 960}, {1080, 1920}, {540.0f, 960.0f}, {1080.0f, 1920.0f}},
        // A wider screen shows more on the sides: the centre stays the centre, and a point keeps
        // its distance from it in heights, not widths.
        {{540, 960}, {1280, 720}, {270.0f, 480.0f}, {640.0f, 360.0f}},
        {{540, 960}, {1280, 720}, {70.0f, 960.0f}, {490.0f, 720.0f}},
        {{540, 960}, {720, 960}, {0.0f, 100.0f}, {90.0f, 100.0f}},
        // A narrower one shows less: the sides of the old one fall off it.
        {{540, 960}, {600, 1200}, {10.0f, 0.0f}, {-25.0f, 0.0f}},
        {{1280, 720}, {540, 960}, {490.0f, 720.0f}, {70.0f, 960.0f}},
    };
    for (const ScreenCase& c : cases) {
        const Vector2 mapped = InputScript::MapToScreen(c.point, c.from, c.to);
        EXPECT_FLOAT_EQ(mapped.x, c.expected.x)
            << c.from.Width << "x" << c.from.Height << " to " << c.to.Width << "x" << c.to.Height;
        EXPECT_FLOAT_EQ(mapped.y, c.expected.y)
            << c.from.Width << "x" << c.from.Height << " to " << c.to.Width << "x" << c.to.Height;
    }
}

// Parse checks points against the file's own screen first and maps them to the playing screen
// afterwards. Events() therefore already holds mapped positions.
TEST(InputScriptTest, CarriesAFilesPointsFromItsScreenToTheScreenItIsPlayedOn) {
    const std::string drag = R"("events": [
        {"frame": 1, "type": "down", "x": 360, "y": 640},
        {"frame": 2, "type": "up", "x": 720, "y": 1280},
        {"frame": 3, "type": "tap", "target": "Pause"}]})";
    // The screen it names; at the size it was made on the points stay as they are.
    const std::string sized = R"({"screen": {"width": 720, "height": 1280}, )" + drag;
    InputScript played = InputScript::Parse(sized, "rec.json", 540, 960);
    // Screen() reports the size the points are now in, not the one written in the file.
    ASSERT_EQ(played.Screen(), (ScreenSize{540, 960}));
    // The scale is 960 / 1280 = 0.75 and 360 is the middle of a width of 720, so x lands on the
    // middle of 540 and y on 640 * 0.75 = 480.
    EXPECT_EQ(played.Events()[0].Event.Position, Vector2(270.0f, 480.0f));
    EXPECT_EQ(played.Events()[1].Event.Position, Vector2(540.0f, 960.0f));
    // A tap carries a name and no point, so there is nothing to map; its pointer event keeps its
    // default value.
    EXPECT_EQ(played.Events()[2], (ScriptedPointerEvent{3, {}, "Pause"}));
    EXPECT_EQ(InputScript::Parse(sized, "rec.json", 720, 1280).Events()[1].Event.Position,
              Vector2(720.0f, 1280.0f));
    // Without a screen a file is for 540 x 960, so 720 is off it.
    EXPECT_THAT([&] { InputScript::Parse("{" + drag, "old.json", 720, 1280); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                    R"(event 1, field "x": 720 is off the screen, which spans 0 to 540 pixels)")));
    const std::string old = R"({"events": [{"frame": 1, "type": "move", "x": 270, "y": 960}]})";
    // Twice the height doubles both values here, as x = 270 is the centre and becomes the centre
    // of 1080.
    EXPECT_EQ(InputScript::Parse(old, "old.json", 1080, 1920).Events()[0].Event.Position,
              Vector2(540.0f, 1920.0f));
}

// The sides must be whole numbers above zero, with an upper bound as well, and whatever is wrong
// gives the same message about the whole "screen" field.
TEST(InputScriptTest, AScreenThatIsNotTwoWholeSidesFailsNamingTheField) {
    const std::vector<std::string> screens = {
        R"([720, 1280])",
        R"({"width": 720})",
        R"({"width": 0, "height": 960})",
        R"({"width": 540, "height": 960.5})",
        R"({"width": "540", "height": 960})",
        R"({"width": 540, "height": 100001})",
    };
    for (const std::string& screen : screens) {
        EXPECT_THAT(
            [&] { Parse(R"({"screen": )" + screen + R"(, "events": []})"); },
            testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                R"(input.json: field "screen": expected {"width": W, "height": H} in whole pixels)")))
            << screen;
    }
}

// The points are mapped again while feeding when Input's screen differs from the script's. Without
// this, a resize between two events would make the second one miss its place.
TEST(InputScriptTest, FeedingFollowsAScreenThatChangedSizeSinceTheScriptWasRead) {
    InputScript script = Parse(R"({"events": [
        {"frame": 0, "type": "down", "x": 270, "y": 480},
        {"frame": 1, "type": "up", "x": 540, "y": 960}]})");
    Input input(Width, Height);
    script.Feed(input, 0);
    EXPECT_EQ(input.PrimaryPointerPosition(), Vector2(270.0f, 480.0f));
    input.SetScreenSize(1280, 720);
    script.Feed(input, 1);
    // The scale is 720 / 960 = 0.75, and x = 540 is 270 right of the old centre: 640 + 270 * 0.75
    // = 842.5.
    EXPECT_EQ(input.PrimaryPointerPosition(), Vector2(842.5f, 720.0f));

    // Events taken as they are have no screen to follow.
    InputScript unsized({{0, {EPointerAction::Move, {540.0f, 960.0f}}}});
    EXPECT_EQ(unsized.Screen(), std::nullopt);
    unsized.Feed(input, 0);
    // The point arrives unchanged although y = 960 is above the current height of 720: without a
    // screen of its own, the script has no scale to work out.
    EXPECT_EQ(input.PrimaryPointerPosition(), Vector2(540.0f, 960.0f));
}

TEST(InputScriptTest, ReadsTapsByTargetBetweenDrags) {
    // The last tap shares frame 5 with the "up" before it. That is allowed, as the pointer has
    // been released by then in file order.
    const InputScript script = Parse(R"({"events": [
        {"frame": 3, "type": "tap", "target": "StartToPlay"},
        {"frame": 4, "type": "down", "x": 10, "y": 10},
        {"frame": 5, "type": "up", "x": 10, "y": 10},
        {"frame": 5, "type": "tap", "target": "Pause"}]})");
    // An ASSERT, because the lines below index into the events and would read past the end of a
    // shorter list.
    ASSERT_EQ(script.Events().size(), 4u);
    EXPECT_EQ(script.Events()[0], (ScriptedPointerEvent{3, {}, "StartToPlay"}));
    EXPECT_TRUE(script.Events()[0].IsTap());
    EXPECT_FALSE(script.Events()[1].IsTap());
    EXPECT_EQ(script.Events()[3], (ScriptedPointerEvent{5, {}, "Pause"}));
    EXPECT_EQ(script.LastFrame(), 5);
}

TEST(InputScriptTest, LoadReadsAFileAndNamesAMissingOne) {
    const auto path = std::filesystem::temp_directory_path() / "snipfall-input-script-test.json";
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before Load opens the file.
    std::ofstream(path) << DragFile;
    EXPECT_EQ(InputScript::Load(path, Width, Height).Events().size(), 3u);
    std::filesystem::remove(path);
    // The same path fails once the file is removed, which also shows that the message carries the
    // full path and not just the file's name.
    EXPECT_THAT([&] { InputScript::Load(path, Width, Height); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr(path.string() + ": cannot open the input file")));
}

// A device or a folder is turned away for its kind, and a file for its size. An endless one such
// as /dev/zero must not be read at all, since the read would never come to an end.
TEST(InputScriptTest, LoadRefusesWhatIsNotARegularFileOrIsTooLarge) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snipfall-input-limits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Sparse: the size is what counts, and a test must not write 64 MiB.
    const auto sparse = folder / "huge.json";
    // One byte over the limit. The start is a valid script, so only the size can be the reason for
    // the refusal.
    std::ofstream(sparse) << DragFile;
    std::filesystem::resize_file(sparse, InputScript::MaxFileBytes + 1);
    const auto atLimit = folder / "at-limit.json";
    {
        // The inner scope closes the stream, so the text is in the file before it is resized and
        // loaded.
        std::ofstream out(atLimit);
        out << DragFile;
    }
    // Growing a file fills the new part with zero bytes, so this one is exactly as large as
    // allowed.
    std::filesystem::resize_file(atLimit, InputScript::MaxFileBytes);
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {folder, "it is not a regular file"},
        {sparse, "larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { InputScript::Load(c.path, Width, Height); },
                    testing::ThrowsMessage<std::runtime_error>(
                        HasSubstr(c.path.string() + ": cannot read the input file (" + c.reason)))
            << c.path;
    }
    // At the limit the file is read (the zero bytes after the document end its text).
    EXPECT_EQ(InputScript::Load(atLimit, Width, Height).Events().size(), 3u);
    std::filesystem::remove_all(folder);
}

TEST(InputScriptTest, FeedingAScriptGivesTheStateTheRealMouseGives) {
    // The same drag twice: SDL's window points (origin top-left), then the script's pixels.
    const std::map<int, std::vector<SDL_Event>> device = {
        {1, {test::MouseMotion(10, 950)}},
        {2, {test::MouseButton(true, 270, 480)}},
        {3, {test::MouseMotion(280, 485), test::MouseMotion(300, 490)}},
        {5, {test::MouseButton(false, 320, 500)}},
        {6, {test::MouseButton(true, 0, 0), test::MouseButton(false, 0, 0)}},
    };
    // Window points have y going down and script points have y going up, so each y here is 960
    // minus the device's: 485 becomes 475 and 500 becomes 460.
    InputScript script = Parse(R"({"events": [
        {"frame": 1, "type": "move", "x": 10, "y": 10},
        {"frame": 2, "type": "down", "x": 270, "y": 480},
        {"frame": 3, "type": "move", "x": 280, "y": 475},
        {"frame": 3, "type": "move", "x": 300, "y": 470},
        {"frame": 5, "type": "up", "x": 320, "y": 460},
        {"frame": 6, "type": "down", "x": 0, "y": 960},
        {"frame": 6, "type": "up", "x": 0, "y": 960}]})");
    Input real(Width, Height);
    Input scripted(Width, Height);
    // The loop also runs frames without events: 0 before the first one, 4 in the middle of the
    // drag and 7 after the end. They show that held state carries over and edges fade alike on
    // both sides.
    for (int frame = 0; frame < 8; ++frame) {
        real.BeginFrame();
        scripted.BeginFrame();
        if (device.contains(frame)) {
            for (const SDL_Event& e : device.at(frame)) {
                real.HandleEvent(e);
            }
        }
        script.Feed(scripted, frame);
        // Compared in each frame and not only at the end, as an edge that came a frame late would
        // leave the same final state.
        EXPECT_EQ(StateOf(scripted), StateOf(real)) << "frame " << frame;
    }
    EXPECT_TRUE(script.Finished());
    // Guards against both sides being wrong in the same way: the pointer rests at the last click,
    // with nothing pressed and no edge left after frame 7's BeginFrame.
    EXPECT_EQ(StateOf(scripted), (PointerState{{0.0f, 960.0f}, false, false, false}));
}

TEST(InputScriptTest, AFeedThatComesLateStillDeliversEveryEventInOrder) {
    InputScript script = Parse(DragFile);
    Input input(Width, Height);
    // One frame before the first event, so nothing is due yet.
    script.Feed(input, 119);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    // Feed hands over all events not yet fed up to and including this frame: the "down" of 120 and
    // the "move" of 121, but not the "up" of 130.
    script.Feed(input, 125);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(script.Finished());
    script.Feed(input, 1000);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.PrimaryPointerPosition(), Vector2(320.0f, 460.0f));
    EXPECT_TRUE(script.Finished());

    // Puts the script back to its start, so its events are due again.
    script.Rewind();
    EXPECT_FALSE(script.Finished());
}

// Feeds a script and writes down every pointer step Input makes, with the frame it came in.
class TapFeedTest : public testing::Test {
protected:
    TapFeedTest() {
        // Each step is stamped with the frame being run. The listener holds this fixture's address
        // and writes to its members, so Input must make no pointer steps once they are gone.
        input.AddPointerListener([this](const PointerEvent& e) { seen.push_back({frame, e}); });
    }

    // Runs the frames from 0 to last, feeding with locate.
    void Run(InputScript& script, int last, const InputScript::TargetLocator& locate) {
        // The loop counts in the member and not in a local, because the listener reads it while
        // Feed is running.
        for (frame = 0; frame <= last; ++frame) {
            input.BeginFrame();
            script.Feed(input, frame, locate);
            // The edges have to be read here: the next BeginFrame clears them, so a check after
            // the loop would come too late.
            if (frame == 7) {
                pressedAndReleasedAt7 = input.GetMouseButtonDown(0) && input.GetMouseButtonUp(0);
            }
        }
    }

    // Builds a locator that knows a single element and notes each name it is asked for. The name
    // and centre are copied into it, as it is used after this call has returned.
    InputScript::TargetLocator Finds(const std::string& name, Vector2 centre) {
        return [this, name, centre](std::string_view asked) -> std::optional<Vector2> {
            asks.emplace_back(asked);
            return asked == name ? std::optional(centre) : std::nullopt;
        };
    }

    Input input{Width, Height};
    int frame = 0;
    std::vector<ScriptedPointerEvent> seen;
    std::vector<std::string> asks;
    bool pressedAndReleasedAt7 = false;
};

TEST_F(TapFeedTest, ATapPressesAndReleasesAtTheTargetsCentreInItsFrame) {
    InputScript script = Parse(R"({"events": [
        {"frame": 7, "type": "move", "x": 5, "y": 5},
        {"frame": 7, "type": "tap", "target": "Play"},
        {"frame": 9, "type": "move", "x": 6, "y": 6}]})");
    Run(script, 10, Finds("Play", {120.0f, 300.0f}));
    // A tap becomes a "down" and an "up" at the same point, after the "move" that stands before it
    // in the same frame.
    EXPECT_THAT(seen,
                testing::ElementsAre(ScriptedPointerEvent{7, {EPointerAction::Move, {5.0f, 5.0f}}},
                                     ScriptedPointerEvent{7, {EPointerAction::Down, {120, 300}}},
                                     ScriptedPointerEvent{7, {EPointerAction::Up, {120, 300}}},
                                     ScriptedPointerEvent{9, {EPointerAction::Move, {6, 6}}}));
    EXPECT_TRUE(pressedAndReleasedAt7);
    // The element is looked for once, when the tap is due: it may only appear by then.
    EXPECT_THAT(asks, testing::ElementsAre("Play"));
    EXPECT_TRUE(script.Finished());
}

// The error comes when the tap is due and not when the file is read, since only the locator can
// tell whether an element exists.
TEST_F(TapFeedTest, ATargetThatCannotBeFoundStopsTheFeedNamingIt) {
    InputScript script = Parse(R"({"events": [
        {"frame": 2, "type": "move", "x": 5, "y": 5},
        {"frame": 7, "type": "tap", "target": "Missing"}]})");
    EXPECT_THAT(
        [&] {
            Run(script, 10, Finds("Play", {1.0f, 1.0f}));
        },
        testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
            "input.json: event 1: no visible UI element named 'Missing' at frame 7")));
    // Only the move of frame 2 got through: the lookup comes before the press, so a failed tap
    // leaves no button held.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(script.Finished());
}

// The locator may be left out for scripts without taps. A tap then fails before any pointer step
// is made.
TEST_F(TapFeedTest, ATapFedWithoutALocatorFailsNamingItsTarget) {
    InputScript script = Parse(R"({"events": [{"frame": 0, "type": "tap", "target": "Play"}]})");
    EXPECT_THAT([&] { script.Feed(input, 0); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("input.json: event 0: a \"tap\" on 'Play' needs the UI")));
    EXPECT_TRUE(seen.empty());
}

// A list made in code obeys the same frame order as a file, but breaking it throws
// std::invalid_argument instead of the std::runtime_error that a bad file gives.
TEST(InputScriptTest, EventsMadeInCodeMustBeInFrameOrder) {
    EXPECT_THAT(
        [] {
            InputScript({{5, {EPointerAction::Move, {}}}, {4, {EPointerAction::Move, {}}}});
        },
        testing::ThrowsMessage<std::invalid_argument>(HasSubstr("event 1 is at frame 4")));
}

}  // namespace
}  // namespace engine
