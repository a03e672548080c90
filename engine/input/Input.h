// Input: the pointer, touch, key and game-pad state of the current frame, fed by SDL events.
//  [X] Mouse: position, left/right/middle buttons, wheel; positions in drawable pixels with the
//      origin at the bottom-left (SDL's window points are scaled and flipped).
//  [X] Touch: real fingers only, with began/moved/stationary/ended/canceled phases.
//  [X] One finger counts once: SDL's mouse events made from touches and its touches made from
//      the mouse are dropped; the first finger drives the primary pointer (button 0) itself.
//  [X] Keys: arrows, Enter, Escape (and a phone's back button), Space, Tab, Backspace, P, R, Z,
//      either Ctrl;
//      game-pad A/B/X/Y/Start/Back and d-pad from controller events (see GamepadDevices).
//  [X] Injection: InjectPointer takes the real mouse's path (scripts, replays, tests).
//  [ ] Analog sticks, text entry, more than three mouse buttons.
//
// Order within a frame, all in the frame loop's Input phase:
//   1. input.BeginFrame()                      last frame's flags end, touch phases advance
//   2. window.PollEvents()                     its listener calls input.HandleEvent(event)
//   3. script.Feed(input, clock.FrameCount)    replays and headless runs only
// Whatever 2 and 3 bring reads as "this frame" until the next BeginFrame, so an event polled in
// frame N is seen as down-this-frame by frame N's physics, Update and render.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/HookList.h"
#include "engine/core/Vector2.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;
struct SDL_MouseButtonEvent;
struct SDL_TouchFingerEvent;
struct SDL_WindowEvent;

namespace engine {

class Input {
public:
    /// Left (the primary pointer), right, middle.
    static constexpr int MouseButtonCount = 3;
    using ListenerId = HookList<const PointerEvent&>::Id;

    /// Starts with the default portrait screen of 540 x 960 pixels, window points = pixels.
    Input();
    Input(int screenWidth, int screenHeight);

    /// Size of the drawable in pixels when window points are pixels (headless, no high DPI).
    void SetScreenSize(int width, int height);
    /// Drawable size in pixels and window size in points (SDL's mouse units); call at start and
    /// after each resize. Throws std::invalid_argument for a side under one.
    void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    int ScreenWidth() const { return _pixelWidth; }
    int ScreenHeight() const { return _pixelHeight; }

    /// Starts a frame: ends last frame's down/up flags and advances touch phases.
    void BeginFrame();
    /// Takes one SDL event; anything that is not input is ignored.
    void HandleEvent(const SDL_Event& event);
    /// Moves, presses or releases the primary pointer exactly as the real mouse's left button
    /// does; position in screen pixels, origin at the bottom-left.
    void InjectPointer(EPointerAction action, Vector2 position);
    /// Presses or releases a key or pad button as its device would (scripts, replays, tests).
    void InjectKey(EKey key, bool pressed) { HandleKey(key, pressed); }
    /// Lets go of everything held: touches are canceled, buttons and keys released this frame.
    /// Done when the window loses the focus, since the releases would never arrive.
    void ReleaseAll();

    /// Screen pixels, origin at the bottom-left.
    Vector2 MousePosition() const { return _pointerPosition; }
    /// The mouse, or on a touch screen the first finger; the same point as MousePosition.
    Vector2 PrimaryPointerPosition() const { return _pointerPosition; }
    /// Whether the button is held; 0 is the primary pointer (left button or first finger).
    bool GetMouseButton(int button) const { return Button(button).Held; }
    /// Whether the button went down this frame.
    bool GetMouseButtonDown(int button) const { return Button(button).Down; }
    /// Whether the button went up this frame (a click within one frame is down and up).
    bool GetMouseButtonUp(int button) const { return Button(button).Up; }
    /// Wheel movement this frame in notches; y > 0 scrolls away from the user.
    Vector2 MouseScrollDelta() const { return _scrollDelta; }

    /// Fingers this frame, including those that ended or were canceled this frame.
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /// The i-th finger in the order they touched; throws std::out_of_range past TouchCount.
    Touch GetTouch(int index) const;
    /// Whether a touch screen is attached or a finger was seen.
    bool TouchSupported() const;

    bool GetKey(EKey key) const { return KeyState(key).Held; }
    /// Whether the key went down this frame; key repeats do not count.
    bool GetKeyDown(EKey key) const { return KeyState(key).Down; }
    bool GetKeyUp(EKey key) const { return KeyState(key).Up; }

    /// Calls fn with every step the primary pointer takes (recorders listen here).
    ListenerId AddPointerListener(std::function<void(const PointerEvent&)> fn);
    void RemovePointerListener(ListenerId id) { _pointerListeners.Remove(id); }
    /// Calls fn with every key or pad button that goes down or up (not repeats, not presses of
    /// a key already held): with the pointer's steps, all the input the game reads.
    ListenerId AddKeyListener(std::function<void(const KeyEvent&)> fn);
    void RemoveKeyListener(ListenerId id) { _keyListeners.Remove(id); }

    /// Everything the queries above answer from, and what the next frame starts from; the screen
    /// size and the listeners are not part of it. A replay starts from a state taken earlier.
    class State;
    State SaveState() const;
    void RestoreState(const State& state);

private:
    enum class EPointerOwner { None, Mouse, Finger };

    struct ButtonState {
        bool Held = false;
        bool Down = false;
        bool Up = false;
    };

    struct TouchSlot {
        std::int64_t DeviceId = 0;
        std::int64_t DeviceFingerId = 0;
        Touch State;
        Vector2 FrameStartPosition;
        // A touch that begins and ends in one frame shows Began first and its end next frame,
        // so that readers of phases see both.
        std::optional<ETouchPhase> PendingEnd;
    };

    const ButtonState& Button(int button) const;
    const ButtonState& KeyState(EKey key) const { return _keys[static_cast<int>(key)]; }
    static void Press(ButtonState& state);
    static void Release(ButtonState& state);

    void HandleMouseButton(const SDL_MouseButtonEvent& e, bool pressed);
    void HandleFinger(const SDL_TouchFingerEvent& e, std::uint32_t type);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleKey(std::optional<EKey> key, bool pressed);
    void ApplyPointer(EPointerOwner source, EPointerAction action, Vector2 position);

    void BeginTouch(const SDL_TouchFingerEvent& e, Vector2 position);
    void MoveTouch(TouchSlot& slot, Vector2 position);
    void EndTouch(TouchSlot& slot, ETouchPhase phase, Vector2 position);
    TouchSlot* FindLiveTouch(std::int64_t deviceId, std::int64_t deviceFingerId);
    bool IsPrimary(const TouchSlot& slot) const;
    int FreeFingerId() const;

    Vector2 WindowPointToScreen(int x, int y) const;
    Vector2 NormalizedToScreen(float x, float y) const;

    int _pixelWidth = 540;
    int _pixelHeight = 960;
    int _windowWidth = 540;
    int _windowHeight = 960;

    Vector2 _pointerPosition;
    EPointerOwner _pointerOwner = EPointerOwner::None;
    ButtonState _buttons[MouseButtonCount];
    Vector2 _scrollDelta;

    std::vector<TouchSlot> _touches;
    // The finger that drives the primary pointer, as SDL names it: (device, finger).
    std::optional<std::pair<std::int64_t, std::int64_t>> _primaryFinger;
    bool _touchSeen = false;

    ButtonState _keys[KeyCount];
    HookList<const PointerEvent&> _pointerListeners;
    HookList<const KeyEvent&> _keyListeners;
};

class Input::State {
private:
    friend class Input;
    Vector2 _pointerPosition;
    EPointerOwner _pointerOwner = EPointerOwner::None;
    ButtonState _buttons[MouseButtonCount];
    Vector2 _scrollDelta;
    std::vector<TouchSlot> _touches;
    std::optional<std::pair<std::int64_t, std::int64_t>> _primaryFinger;
    bool _touchSeen = false;
    ButtonState _keys[KeyCount];
};

}  // namespace engine
