/*
 * Records what reaches an Input, from SDL events or injected pointers and keys, and checks that
 * the script made from it brings a second Input to the same state frame by frame. The recorder
 * watches an Input and a FrameClock and stamps each event with the clock's FrameCount of that
 * moment, so a test moves the clock by hand before it delivers a frame's input. Recordings return
 * as an InputScript through a file, through JSON text or directly by ToScript.
 */
#include "engine/input/InputRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using test::PointerState;
using test::StateOf;

using test::Finger;
using test::Key;
using test::MouseButton;
using test::MouseMotion;
using test::PadButton;
using test::WindowEvent;

class InputRecorderTest : public testing::Test {
protected:
    // Tests that save nothing pass here too: remove returns false for a missing file and does not
    // throw.
    void TearDown() override { std::filesystem::remove(_path); }

    // A run on a high-DPI screen (fractional pixels from fingers): a mouse drag with hover
    // moves before it, then a finger drag, then a tap within one frame.
    const std::map<int, std::vector<SDL_Event>> _device = {
        {0, {MouseMotion(5, 5)}},
        {1, {MouseMotion(10, 20), MouseMotion(12, 22), MouseButton(true, 12, 22)}},
        {2, {MouseMotion(40, 30), MouseMotion(41, 30)}},
        {4, {MouseButton(false, 41, 30)}},
        {5, {Finger(SDL_FINGERDOWN, 9, 0.3f, 0.7f)}},
        {6, {Finger(SDL_FINGERMOTION, 9, 0.31f, 0.68f), Finger(SDL_FINGERUP, 9, 0.31f, 0.68f)}},
        {8, {MouseButton(true, 50, 50), MouseButton(false, 50, 50)}},
    };
    // The last event comes in frame 8, so frame 9 also compares the state after all input has
    // ended.
    static constexpr int Frames = 10;
    std::filesystem::path _path =
        std::filesystem::temp_directory_path() / "snipfall-input-recorder-test.json";
};

TEST_F(InputRecorderTest, ARecordingReplaysToTheSameStateEveryFrame) {
    FrameClock clock;
    Input real;
    real.SetScreenSize(200, 200, 100, 100);
    std::vector<PointerState> seen;
    {
        // The recorder lives only in this block, so the replay below depends on the saved file
        // alone.
        InputRecorder recorder(real, clock);
        // The loop counts with the clock's own FrameCount, because that is where the recorder
        // reads the frame of each event.
        for (clock.FrameCount = 0; clock.FrameCount < Frames; ++clock.FrameCount) {
            real.BeginFrame();
            // Frames 3, 7 and 9 have no entry, and at() would throw for them.
            if (_device.contains(static_cast<int>(clock.FrameCount))) {
                for (const SDL_Event& e : _device.at(static_cast<int>(clock.FrameCount))) {
                    real.HandleEvent(e);
                }
            }
            seen.push_back(StateOf(real));
        }
        recorder.Save(_path);
    }

    // Loaded for the same 200 by 200 screen as the recording, so the positions come back unscaled
    // and can be compared exactly.
    InputScript script = InputScript::Load(_path, 200, 200);
    Input replayed(200, 200);
    for (int frame = 0; frame < Frames; ++frame) {
        // The same order as while recording: begin the frame, deliver its events, then read the
        // state. Another order would compare different moments of the frame.
        replayed.BeginFrame();
        script.Feed(replayed, frame);
        EXPECT_EQ(StateOf(replayed), seen[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputRecorderTest, KeepsOnlyTheLastMoveOfAFrameAndWritesWholePixelsAsIntegers) {
    FrameClock clock;
    clock.FrameCount = 3;
    Input input(100, 100);
    InputRecorder recorder(input, clock);
    // Two moves in a row leave only (2, 2). The press then separates them from the next move, so
    // frame 3 still keeps two moves, one on each side of it; merging across the press would lose
    // where it happened.
    input.InjectPointer(EPointerAction::Move, {1.0f, 1.0f});
    input.InjectPointer(EPointerAction::Move, {2.0f, 2.0f});
    input.InjectPointer(EPointerAction::Down, {2.0f, 2.0f});
    input.InjectPointer(EPointerAction::Move, {3.0f, 3.5f});
    EXPECT_THAT(
        recorder.Events(),
        testing::ElementsAre(ScriptedPointerEvent{3, {EPointerAction::Move, {2.0f, 2.0f}}},
                             ScriptedPointerEvent{3, {EPointerAction::Down, {2.0f, 2.0f}}},
                             ScriptedPointerEvent{3, {EPointerAction::Move, {3.0f, 3.5f}}}));
    EXPECT_THAT(recorder.ToJson(),
                testing::HasSubstr(R"({"frame":3,"type":"move","x":3,"y":3.5})"));
    // Writing 3 for 3.0 loses nothing: the text reads back to equal events.
    EXPECT_EQ(InputScript::Parse(recorder.ToJson(), "recorded", 100, 100).Events(),
              recorder.Events());
}

TEST_F(InputRecorderTest, WritesItsScreenSoThatAnotherSizeReplaysTheSamePoints) {
    FrameClock clock;
    Input recorded(720, 1280);
    InputRecorder recorder(recorded, clock);
    EXPECT_EQ(recorder.GetScreen(), (ScreenSize{720, 1280}));
    recorded.InjectPointer(EPointerAction::Down, {360.0f, 640.0f});
    clock.FrameCount = 1;
    recorded.InjectPointer(EPointerAction::Up, {72.0f, 1280.0f});
    EXPECT_THAT(recorder.ToJson(),
                testing::StartsWith(R"({"screen": {"width": 720, "height": 1280},)"));

    // Both sides shrink by the same factor, 540 / 720 = 960 / 1280 = 0.75, so (360, 640) becomes
    // (270, 480) and (72, 1280) becomes (54, 960).
    InputScript script = InputScript::Parse(recorder.ToJson(), "recorded", 540, 960);
    Input replayed(540, 960);
    script.Feed(replayed, 0);
    EXPECT_EQ(replayed.PrimaryPointerPosition(), Vector2(270.0f, 480.0f));
    script.Feed(replayed, 1);
    EXPECT_EQ(replayed.PrimaryPointerPosition(), Vector2(54.0f, 960.0f));
    EXPECT_TRUE(replayed.GetMouseButtonUp(0));
}

TEST_F(InputRecorderTest, AWindowResizedWhileRecordingKeepsTheFirstScreensPixels) {
    FrameClock clock;
    Input input(540, 960);
    InputRecorder recorder(input, clock);
    input.InjectPointer(EPointerAction::Down, {270.0f, 480.0f});
    // The recorder keeps the 540 by 960 it started with and converts later points back to it: x
    // 1080 on the doubled screen is stored as 1080 * 540 / 1080 = 540. One recording thus has one
    // screen for all its events.
    input.SetScreenSize(1080, 1920);
    input.InjectPointer(EPointerAction::Up, {1080.0f, 0.0f});
    EXPECT_EQ(recorder.GetScreen(), (ScreenSize{540, 960}));
    EXPECT_THAT(
        recorder.Events(),
        testing::ElementsAre(ScriptedPointerEvent{0, {EPointerAction::Down, {270.0f, 480.0f}}},
                             ScriptedPointerEvent{0, {EPointerAction::Up, {540.0f, 0.0f}}}));
    EXPECT_EQ(recorder.ToScript().Screen(), (ScreenSize{540, 960}));
}

TEST_F(InputRecorderTest, SavingWhereNoFolderIsFailsNamingThePath) {
    FrameClock clock;
    Input input;
    InputRecorder recorder(input, clock);
    // The folder is sought below the fixture's own file path, where no directory exists, so the
    // file cannot be opened.
    const auto bad = _path / "no-such-folder" / "run.json";
    EXPECT_THAT([&] { recorder.Save(bad); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(bad.string())));
}

// Every key the game reads goes down and up in the recording as it did on the devices: the
// keyboard's keys (Ctrl with Z, Backspace), the pad's buttons and the releases of a lost focus;
// repeats and keys the game does not know are left out.
TEST_F(InputRecorderTest, KeysAndPadButtonsReplayToTheSameKeyStateEveryFrame) {
    // In frame 2 the first event is a repeat of the held Z and the last is a key without an EKey;
    // neither may appear in the recording.
    const std::map<int, std::vector<SDL_Event>> device = {
        {1, {Key(true, SDLK_LCTRL), Key(true, SDLK_z)}},
        {2, {Key(true, SDLK_z, 1), Key(false, SDLK_z), Key(true, SDLK_q)}},
        {3, {Key(false, SDLK_LCTRL), PadButton(true, SDL_CONTROLLER_BUTTON_Y)}},
        {4, {Key(true, SDLK_BACKSPACE), MouseButton(true, 10, 10)}},
        {5, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
    };
    const std::vector<EKey> keys = {EKey::Control, EKey::Z, EKey::GamepadY, EKey::Backspace};
    // Packs each key into one number: 4 for held, 2 for pressed in this frame, 1 for released in
    // this frame. A fresh press gives 4 + 2 = 6, a key held on gives 4 and a release gives 1, so a
    // replay that is a frame late shows up as a difference.
    const auto keyState = [&keys](const Input& input) {
        std::vector<int> state;
        for (EKey k : keys) {
            state.push_back(input.GetKey(k) * 4 + input.GetKeyDown(k) * 2 + input.GetKeyUp(k));
        }
        state.push_back(input.GetMouseButton(0));
        return state;
    };
    FrameClock clock;
    Input real(100, 100);
    std::vector<std::vector<int>> seen;
    InputRecorder recorder(real, clock);
    // Frame 6 has no input and checks that the releases of frame 5 do not last into the next
    // frame.
    for (clock.FrameCount = 0; clock.FrameCount < 7; ++clock.FrameCount) {
        real.BeginFrame();
        if (device.contains(static_cast<int>(clock.FrameCount))) {
            for (const SDL_Event& e : device.at(static_cast<int>(clock.FrameCount))) {
                real.HandleEvent(e);
            }
        }
        seen.push_back(keyState(real));
    }
    EXPECT_THAT(recorder.ToJson(),
                testing::HasSubstr(R"({"frame":1,"type":"keydown","key":"control"})"));
    // No event releases pad Y; it is still down when the focus is lost in frame 5, so this release
    // must come from the focus loss. Without it in the file the replay would hold the button on.
    EXPECT_THAT(recorder.ToJson(),
                testing::HasSubstr(R"({"frame":5,"type":"keyup","key":"pad-y"})"));
    InputScript script = InputScript::Parse(recorder.ToJson(), "recorded", 100, 100);
    EXPECT_EQ(script.Events(), recorder.Events());
    Input replayed(100, 100);
    for (int frame = 0; frame < 7; ++frame) {
        replayed.BeginFrame();
        script.Feed(replayed, frame);
        EXPECT_EQ(keyState(replayed), seen[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
}

// A run whose frames last what they measured keeps every frame's time, every bit of it, and a
// frame it did not note keeps the time of the one before; otherwise no times are written.
TEST_F(InputRecorderTest, FrameTimesAreKeptBitForBitWhenAsked) {
    FrameClock clock;
    Input input(100, 100);
    InputRecorder plain(input, clock);
    InputRecorder measured(input, clock);
    // Both recorders watch the same input and clock, so this switch is the only difference between
    // them.
    measured.RecordFrameTimes(true);
    const std::vector<float> times = {1.0f / 60.0f, 0.0171234f, 0.25f, 0.0f, 0.0333333f};
    for (std::size_t i = 0; i < times.size(); ++i) {
        clock.FrameCount = static_cast<std::int64_t>(i == 4 ? 5 : i);  // frame 4 is not noted
        clock.DeltaTime = times[i];
        // NoteFrame takes no arguments and reads the frame number and its length from the clock,
        // so both must be set before it.
        plain.NoteFrame();
        measured.NoteFrame();
    }
    EXPECT_THAT(plain.ToJson(), testing::Not(testing::HasSubstr("frameTimes")));
    // The index is the frame number: five notes make six entries, with frame 3's time of 0
    // repeated for frame 4 and times[4] at index 5. Without the filler, later times would move to
    // the wrong frames.
    const std::vector<float> expected = {times[0], times[1], times[2],
                                         times[3], times[3], times[4]};
    EXPECT_EQ(measured.FrameTimes(), expected);
    // The floats are compared exactly, so the JSON must carry enough digits to give back the same
    // value.
    EXPECT_EQ(InputScript::Parse(measured.ToJson(), "recorded", 100, 100).FrameTimes(), expected);
    EXPECT_EQ(measured.ToScript().FrameTime(2), 0.25f);
    // Gaps are filled only inside the recording. Past its last frame there is no time at all,
    // which differs from the real time of 0 in frame 3.
    EXPECT_EQ(measured.ToScript().FrameTime(6), std::nullopt);
}

// While not listening (an undo plays the level's input again), nothing is written down.
TEST_F(InputRecorderTest, WhileNotListeningNothingIsRecorded) {
    FrameClock clock;
    Input input(100, 100);
    InputRecorder recorder(input, clock);
    recorder.SetListening(false);
    // Input that arrives now is dropped, not held back until listening resumes.
    input.InjectPointer(EPointerAction::Down, {1.0f, 1.0f});
    input.InjectKey(EKey::Backspace, true);
    recorder.SetListening(true);
    input.InjectPointer(EPointerAction::Up, {2.0f, 2.0f});
    // The release is kept although its press was not, since events are not matched into pairs. Its
    // frame is 0 because the clock never moved.
    ScriptedPointerEvent up{0, {EPointerAction::Up, {2.0f, 2.0f}}};
    EXPECT_THAT(recorder.Events(), testing::ElementsAre(up));
}

}  // namespace
}  // namespace engine
