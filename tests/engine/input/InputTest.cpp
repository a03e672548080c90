/*
 * Checks how Input turns SDL events and injected ones into per-frame answers about buttons,
 * touches, keys and one primary pointer. Each frame starts with BeginFrame, which ends the edges
 * of the frame before; events then change the state, and queries read it. A mouse and a finger can
 * both drive the primary pointer, but one source owns it at a time, and the copies SDL makes of
 * one as the other are ignored. Several tests run tables of frames through a shared helper, so a
 * row depends on the rows before it.
 */
#include "engine/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tests/engine/input/InputTestSupport.h"

namespace engine {
namespace {

using test::Finger;
using test::Key;
using test::MouseButton;
using test::MouseMotion;
using test::PadButton;
using test::WindowEvent;

// One frame's input and the answers wanted at its end: "down" and "up" are edges that last for
// this frame, "held" is the state after its last event.
struct ButtonFrame {
    std::vector<SDL_Event> events;
    bool down = false;
    bool held = false;
    bool up = false;
};

// Takes the Input from the caller, so a test can query it further after the last frame. The order
// inside the loop matters: BeginFrame first, then the events, then the queries.
void ExpectButtonFrames(Input& input, int button, const std::vector<ButtonFrame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame();
        for (const SDL_Event& e : frames[i].events) {
            input.HandleEvent(e);
        }
        // Names the row in a failure message, as the checks below are the same lines for each
        // frame.
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(input.GetMouseButtonDown(button), frames[i].down);
        EXPECT_EQ(input.GetMouseButton(button), frames[i].held);
        EXPECT_EQ(input.GetMouseButtonUp(button), frames[i].up);
    }
}

TEST(InputTest, ButtonDownAndUpLastExactlyTheFrameTheyHappenIn) {
    Input input;
    // The motion between press and release changes neither edge nor held state. In the click
    // within one frame, "down" and "up" are both true while "held" is already false, so code that
    // asks only for the held state would miss it.
    ExpectButtonFrames(input, 0,
                       {
                           {{MouseButton(true, 10, 10)}, true, true, false},
                           {{}, false, true, false},
                           {{MouseMotion(20, 20)}, false, true, false},
                           {{MouseButton(false, 20, 20)}, false, false, true},
                           {{}, false, false, false},
                           // A click within one frame shows both edges and ends released.
                           {{MouseButton(true, 5, 5), MouseButton(false, 5, 5)}, true, false, true},
                           {{}, false, false, false},
                       });
}

TEST(InputTest, RightButtonIsIndependentOfThePrimaryPointer) {
    Input input;
    // Button 1 is the right one. In the second row the left button goes down while the right is
    // held, and the right one must show no new edge.
    ExpectButtonFrames(input, 1,
                       {
                           {{MouseButton(true, 10, 10, SDL_BUTTON_RIGHT)}, true, true, false},
                           {{MouseButton(true, 10, 10)}, false, true, false},
                           {{MouseButton(false, 10, 10, SDL_BUTTON_RIGHT)}, false, false, true},
                       });
    // The right button's release in the last frame left the left button held.
    EXPECT_TRUE(input.GetMouseButton(0));
}

// The drawable's size in pixels, the window's size in points, and where the event must put the
// pointer.
struct FlipCase {
    int pixelW, pixelH, windowW, windowH;
    SDL_Event event;
    Vector2 expected;
};

TEST(InputTest, PointerPositionsAreDrawablePixelsFromTheBottomLeft) {
    // A mouse point is scaled by pixels per window point and then flipped. At 1080x1920 pixels in
    // a 540x960 window, (10, 950) gives x = 10 * 2 = 20 and y = 1920 - 950 * 2 = 20. A finger
    // skips the window's size: (0.25, 0.75) on 540x960 gives x = 135 and y = 960 - 720 = 240. The
    // top edge maps to the full height, not to one pixel less.
    const std::vector<FlipCase> cases = {
        {540, 960, 540, 960, MouseMotion(0, 0), {0.0f, 960.0f}},
        {540, 960, 540, 960, MouseMotion(10, 950), {10.0f, 10.0f}},
        {540, 960, 540, 960, MouseButton(true, 270, 480), {270.0f, 480.0f}},
        // High DPI: two pixels per window point.
        {1080, 1920, 540, 960, MouseMotion(10, 950), {20.0f, 20.0f}},
        // Fingers come normalised to the window, y down.
        {540, 960, 540, 960, Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), {135.0f, 240.0f}},
        {1080, 1920, 540, 960, Finger(SDL_FINGERDOWN, 1, 0.5f, 0.0f), {540.0f, 1920.0f}},
    };
    for (const FlipCase& c : cases) {
        // A new Input for each case, so no position or held button is left over from the one
        // before.
        Input input;
        input.SetScreenSize(c.pixelW, c.pixelH, c.windowW, c.windowH);
        input.BeginFrame();
        input.HandleEvent(c.event);
        // Compared with a tolerance, since scaling normalised values can leave small rounding
        // errors.
        EXPECT_PRED2(test::Near, input.PrimaryPointerPosition(), c.expected)
            << "event type " << c.event.type << " on " << c.pixelW << "x" << c.pixelH;
        EXPECT_EQ(input.MousePosition(), input.PrimaryPointerPosition());
    }
}

TEST(InputTest, ResizeEventsMoveTheFlipAtOnceKeepingThePixelRatio) {
    Input input;
    input.SetScreenSize(1080, 1920, 540, 960);
    // The event gives the size in window points. The ratio of 2 set above is kept, so 600x800
    // points become 1200x1600 pixels.
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800));
    EXPECT_EQ(input.ScreenWidth(), 1200);
    EXPECT_EQ(input.ScreenHeight(), 1600);
    input.HandleEvent(MouseMotion(100, 0));
    // Uses the new height straight away, without a BeginFrame in between: x = 100 * 2, and the
    // window's top edge is now at 1600.
    EXPECT_EQ(input.MousePosition(), Vector2(200.0f, 1600.0f));
}

// The expected touches stand in the order GetTouch returns them, which need not be the order of
// their finger ids.
struct TouchFrame {
    std::vector<SDL_Event> events;
    std::vector<Touch> expected;  // FingerId, Position, DeltaPosition, Phase
};

void ExpectTouchFrames(const std::vector<TouchFrame>& frames) {
    // On a 100x100 screen a normalised coordinate reads as a percentage, with y flipped: 0.4 from
    // the top is 60 from the bottom.
    Input input(100, 100);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame();
        for (const SDL_Event& e : frames[i].events) {
            input.HandleEvent(e);
        }
        SCOPED_TRACE("frame " + std::to_string(i));
        // An ASSERT, because the loop below indexes the expected list by the actual count. It
        // leaves only this helper, not the test that called it.
        ASSERT_EQ(input.TouchCount(), static_cast<int>(frames[i].expected.size()));
        for (int t = 0; t < input.TouchCount(); ++t) {
            const Touch got = input.GetTouch(t);
            const Touch& want = frames[i].expected[static_cast<std::size_t>(t)];
            EXPECT_EQ(got.FingerId, want.FingerId) << "touch " << t;
            EXPECT_PRED2(test::Near, got.Position, want.Position) << "touch " << t;
            EXPECT_PRED2(test::Near, got.DeltaPosition, want.DeltaPosition) << "touch " << t;
            EXPECT_EQ(got.Phase, want.Phase) << "touch " << t;
        }
    }
}

TEST(InputTest, TouchPhasesRunBeganMovedStationaryEndedThenTheTouchIsGone) {
    using P = ETouchPhase;
    // The delta covers the whole frame: from (50, 50) by way of (60, 50) to (70, 60) gives (20,
    // 10). It goes back to zero in a frame without motion. The "up" may carry a last move too,
    // here 10 to the right, which is reported together with Ended.
    ExpectTouchFrames({
        {{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)}, {{0, {50, 50}, {0, 0}, P::Began}}},
        {{}, {{0, {50, 50}, {0, 0}, P::Stationary}}},
        // Two moves in a frame add up.
        {{Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.7f, 0.4f)},
         {{0, {70, 60}, {20, 10}, P::Moved}}},
        {{}, {{0, {70, 60}, {0, 0}, P::Stationary}}},
        {{Finger(SDL_FINGERUP, 7, 0.8f, 0.4f)}, {{0, {80, 60}, {10, 0}, P::Ended}}},
        {{}, {}},
    });
}

TEST(InputTest, ATapWithinOneFrameShowsBeganThenEndedNextFrame) {
    using P = ETouchPhase;
    // A touch shows one phase per frame, so the end is held back for a frame instead of hiding the
    // beginning. The position is already the last one, (20, 10), in the Began frame, while the 10
    // pixels moved since the press are reported as the delta of the Ended frame.
    ExpectTouchFrames({
        {{Finger(SDL_FINGERDOWN, 3, 0.1f, 0.9f), Finger(SDL_FINGERMOTION, 3, 0.2f, 0.9f),
          Finger(SDL_FINGERUP, 3, 0.2f, 0.9f)},
         {{0, {20, 10}, {0, 0}, P::Began}}},
        {{}, {{0, {20, 10}, {10, 0}, P::Ended}}},
        {{}, {}},
    });
}

TEST(InputTest, FingerIdsAreSmallAndTheLowestFreeOneIsReused) {
    using P = ETouchPhase;
    // Device ids 100 and 200 become 0 and 1. An ended touch keeps its id for the frame it is shown
    // in, and the id is free in the next, so the new finger gets 0 again. It is listed after
    // finger 1, which shows that the index in the list is not the finger id.
    ExpectTouchFrames({
        {{Finger(SDL_FINGERDOWN, 100, 0.1f, 0.9f), Finger(SDL_FINGERDOWN, 200, 0.2f, 0.9f)},
         {{0, {10, 10}, {0, 0}, P::Began}, {1, {20, 10}, {0, 0}, P::Began}}},
        {{Finger(SDL_FINGERUP, 100, 0.1f, 0.9f)},
         {{0, {10, 10}, {0, 0}, P::Ended}, {1, {20, 10}, {0, 0}, P::Stationary}}},
        // SDL may hand out the device id of the finger that just ended again.
        {{Finger(SDL_FINGERDOWN, 100, 0.3f, 0.9f)},
         {{1, {20, 10}, {0, 0}, P::Stationary}, {0, {30, 10}, {0, 0}, P::Began}}},
    });
}

// Counts what reaches the primary pointer, the way a recorder or the UI sees it.
struct PointerLog {
    // The listener keeps this object's address and is not removed again, so a log must not be
    // copied or moved, and Input must make no pointer steps after the log is gone.
    explicit PointerLog(Input& input) {
        input.AddPointerListener([this](const PointerEvent& e) { events.push_back(e); });
    }
    std::vector<PointerEvent> events;
};

TEST(InputTest, OneFingerCountsOnceNotAlsoAsTheMouseSdlMakesFromIt) {
    Input input(100, 100);
    PointerLog log(input);
    input.BeginFrame();
    // SDL sends its mouse copy of a finger first; placed elsewhere to show that it is not used.
    input.HandleEvent(MouseMotion(90, 90, SDL_TOUCH_MOUSEID));
    // Were this copy not ignored, the pointer would go down at (90, 10) and the log would hold a
    // second "down".
    input.HandleEvent(MouseButton(true, 90, 90, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.PrimaryPointerPosition(), Vector2(50.0f, 50.0f));

    input.BeginFrame();
    input.HandleEvent(MouseButton(false, 90, 90, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // One "down" and one "up", both at the finger's own place; the mouse copy added no "move"
    // either.
    EXPECT_THAT(log.events, testing::ElementsAre(PointerEvent{EPointerAction::Down, {50.0f, 50.0f}},
                                                 PointerEvent{EPointerAction::Up, {50.0f, 50.0f}}));
}

TEST(InputTest, TheMouseIsNeverAlsoATouch) {
    Input input(100, 100);
    input.BeginFrame();
    input.HandleEvent(MouseButton(true, 10, 20));
    // SDL can also make a finger out of the mouse, marked by this touch id. It is dropped, and
    // does not count as a sign that the device has a touch screen.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.1f, 0.2f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.TouchSupported());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
}

// The first finger down takes the pointer and keeps it until it lifts. Later fingers still show up
// as touches, but they and the mouse do not move or press the pointer.
TEST(InputTest, ThePointerFollowsTheFirstFingerAndNoOtherSourceMeanwhile) {
    Input input(100, 100);
    PointerLog log(input);
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
    input.HandleEvent(MouseMotion(5, 5));
    input.HandleEvent(MouseButton(true, 5, 5));
    // The first motion to reach the pointer; those of the second finger and the mouse before it
    // had no effect.
    input.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f));
    EXPECT_PRED2(test::Near, input.PrimaryPointerPosition(), Vector2(60.0f, 50.0f));
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_TRUE(input.TouchSupported());

    // The second finger's end does not release the pointer; the first finger's does.
    input.HandleEvent(Finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
    EXPECT_TRUE(input.GetMouseButton(0));
    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.6f, 0.5f));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(log.events.size(), 3u);  // down, move, up of the first finger
}

// The release that belongs to a press may never arrive once the window has lost the focus, so
// everything held is let go at that moment.
TEST(InputTest, FocusLossCancelsTouchesAndReleasesWhatIsHeld) {
    Input input(100, 100);
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.HandleEvent(MouseButton(true, 1, 1, SDL_BUTTON_RIGHT));
    input.HandleEvent(Key(true, SDLK_LEFT));
    // A new frame, so that the "up" edges below come from the loss of focus alone and not from the
    // frame of the presses.
    input.BeginFrame();
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(input.TouchCount(), 1);
    // Canceled and not Ended, so that a game can tell an interrupted touch from one the player
    // finished. Like Ended, it is shown for one frame and then gone.
    EXPECT_EQ(input.GetTouch(0).Phase, ETouchPhase::Canceled);
    // The finger was holding the primary pointer, so cancelling it also releases button 0.
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetKeyUp(EKey::Left));
    EXPECT_FALSE(input.GetKey(EKey::Left));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// Several sources can share one key: both Enter keys, both Control keys, and Escape with Android's
// back button. Pad buttons keep keys of their own, so A on a pad is not the same as Enter.
TEST(InputTest, KeysAndPadButtonsMapToMenuKeys) {
    const std::vector<std::pair<SDL_Event, EKey>> cases = {
        {Key(true, SDLK_LEFT), EKey::Left},
        {Key(true, SDLK_RIGHT), EKey::Right},
        {Key(true, SDLK_UP), EKey::Up},
        {Key(true, SDLK_DOWN), EKey::Down},
        {Key(true, SDLK_RETURN), EKey::Enter},
        {Key(true, SDLK_KP_ENTER), EKey::Enter},
        {Key(true, SDLK_ESCAPE), EKey::Escape},
        {Key(true, SDLK_AC_BACK), EKey::Escape},
        {Key(true, SDLK_SPACE), EKey::Space},
        {Key(true, SDLK_TAB), EKey::Tab},
        {Key(true, SDLK_BACKSPACE), EKey::Backspace},
        {Key(true, SDLK_p), EKey::P},
        {Key(true, SDLK_r), EKey::R},
        {Key(true, SDLK_z), EKey::Z},
        {Key(true, SDLK_LCTRL), EKey::Control},
        {Key(true, SDLK_RCTRL), EKey::Control},
        {PadButton(true, SDL_CONTROLLER_BUTTON_A), EKey::GamepadA},
        {PadButton(true, SDL_CONTROLLER_BUTTON_B), EKey::GamepadB},
        {PadButton(true, SDL_CONTROLLER_BUTTON_X), EKey::GamepadX},
        {PadButton(true, SDL_CONTROLLER_BUTTON_Y), EKey::GamepadY},
        {PadButton(true, SDL_CONTROLLER_BUTTON_START), EKey::GamepadStart},
        {PadButton(true, SDL_CONTROLLER_BUTTON_BACK), EKey::GamepadBack},
        {PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT), EKey::DpadLeft},
        {PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), EKey::DpadRight},
        {PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP), EKey::DpadUp},
        {PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN), EKey::DpadDown},
    };
    for (const auto& [event, key] : cases) {
        Input input;
        input.BeginFrame();
        input.HandleEvent(event);
        // Goes through all keys and not just the wanted one, so an event that sets a second key by
        // mistake fails too.
        for (int k = 0; k < KeyCount; ++k) {
            EXPECT_EQ(input.GetKeyDown(static_cast<EKey>(k)), static_cast<EKey>(k) == key)
                << "event " << event.type << " key " << k;
        }
    }
}

TEST(InputTest, KeyRepeatsAreNotNewPressesEvenAfterAFocusLossReleasedTheKey) {
    Input input;
    input.BeginFrame();
    input.HandleEvent(Key(true, SDLK_DOWN));
    // Releases the key in Input while the player may still be holding it on the keyboard.
    input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    input.BeginFrame();
    // The last argument marks an automatic repeat. The keyboard goes on sending these for a held
    // key, and taking one as a press would bring back the key that the focus loss released.
    input.HandleEvent(Key(true, SDLK_DOWN, 1));
    EXPECT_FALSE(input.GetKeyDown(EKey::Down));
    EXPECT_FALSE(input.GetKey(EKey::Down));
    // Without the repeat mark it is a real press, which counts even though Input saw no "up" event
    // from the device in between.
    input.HandleEvent(Key(true, SDLK_DOWN));
    EXPECT_TRUE(input.GetKeyDown(EKey::Down));
    input.HandleEvent(Key(false, SDLK_DOWN));
    EXPECT_TRUE(input.GetKeyUp(EKey::Down));
    EXPECT_FALSE(input.GetKey(EKey::Down));
}

// A state taken in one frame and put back later answers every query as it did then, and the
// next frame starts from it: the pointer's owner, held buttons and keys, and fingers.
TEST(InputTest, ARestoredStateIsTheStateThatWasSaved) {
    Input input(100, 100);
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f));
    input.HandleEvent(Key(true, SDLK_LCTRL));
    // Taken in the middle of a frame, after events and before the next BeginFrame, so the edges of
    // this frame are part of it.
    const Input::State saved = input.SaveState();
    const test::PointerState before = test::StateOf(input);
    input.BeginFrame();
    input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.75f, 0.5f));
    input.HandleEvent(Key(false, SDLK_LCTRL));
    // Gives the restore something to take away: a key that was not held when the state was saved.
    input.InjectKey(EKey::Backspace, true);
    input.RestoreState(saved);
    EXPECT_EQ(test::StateOf(input), before);
    // The edge is back, not just the held state, although a BeginFrame has passed since the key
    // went down.
    EXPECT_TRUE(input.GetKeyDown(EKey::Control));
    EXPECT_FALSE(input.GetKey(EKey::Backspace));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, ETouchPhase::Began);
    // The finger still owns the pointer, so the mouse cannot release it.
    input.BeginFrame();
    input.InjectPointer(EPointerAction::Up, {1.0f, 1.0f});
    EXPECT_TRUE(input.GetMouseButton(0));
    // Still matched by its device id, 3, so the link from SDL's finger to the touch was restored
    // along with the pointer's owner.
    input.HandleEvent(Finger(SDL_FINGERUP, 3, 0.75f, 0.5f));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// Key listeners hear a key going down and up once each, whatever the device repeats.
TEST(InputTest, KeyListenersHearEveryChangeOnce) {
    Input input;
    std::vector<KeyEvent> heard;
    const Input::ListenerId id =
        input.AddKeyListener([&](const KeyEvent& e) { heard.push_back(e); });
    // No BeginFrame is needed here: listeners are called while an event is handled, not when a
    // frame starts.
    input.HandleEvent(Key(true, SDLK_BACKSPACE));
    input.HandleEvent(Key(true, SDLK_BACKSPACE, 1));
    // The key is already down, so injecting it again changes nothing and is not heard. Injected
    // and device keys share one state.
    input.InjectKey(EKey::Backspace, true);
    input.HandleEvent(PadButton(true, SDL_CONTROLLER_BUTTON_Y));
    // Releases count as changes, so listeners hear an "up" for each key still held.
    input.ReleaseAll();
    // The id returned when adding is what removes the listener; the Z pressed afterwards is
    // missing from the list below.
    input.RemoveKeyListener(id);
    input.HandleEvent(Key(true, SDLK_z));
    EXPECT_EQ(heard, (std::vector<KeyEvent>{{EKey::Backspace, true},
                                            {EKey::GamepadY, true},
                                            {EKey::Backspace, false},
                                            {EKey::GamepadY, false}}));
}

// The wrong calls throw instead of returning a default, and the text says what to do: which
// buttons exist, to check TouchCount() first, or which size was refused. A screen side of zero is
// refused because positions could not be scaled to it.
TEST(InputTest, MisuseThrowsWithWhatToDo) {
    Input input;
    EXPECT_THAT([&] { (void)input.GetMouseButton(3); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("use 0")));
    EXPECT_THAT([&] { (void)input.GetTouch(0); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("TouchCount()")));
    EXPECT_THAT([&] { input.SetScreenSize(0, 960); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("0x960")));
}

}  // namespace
}  // namespace engine
