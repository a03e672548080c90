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
using test::MouseButton;
using test::MouseMotion;

class InputRecorderTest : public testing::Test {
protected:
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
        InputRecorder recorder(real, clock);
        for (clock.FrameCount = 0; clock.FrameCount < Frames; ++clock.FrameCount) {
            real.BeginFrame();
            if (_device.contains(static_cast<int>(clock.FrameCount))) {
                for (const SDL_Event& e : _device.at(static_cast<int>(clock.FrameCount))) {
                    real.HandleEvent(e);
                }
            }
            seen.push_back(StateOf(real));
        }
        recorder.Save(_path);
    }

    InputScript script = InputScript::Load(_path, 200, 200);
    Input replayed(200, 200);
    for (int frame = 0; frame < Frames; ++frame) {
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
    const auto bad = _path / "no-such-folder" / "run.json";
    EXPECT_THAT([&] { recorder.Save(bad); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(bad.string())));
}

}  // namespace
}  // namespace engine
