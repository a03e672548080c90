// Sections: SDL key and button tables; screen size and frame start; event dispatch (mouse, keys,
// window); fingers and touch phases; the primary pointer's single path; queries and coordinates.

#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Turns SDL events into the state a frame can query (buttons, keys, scroll, touches, one primary
// pointer) and into calls to pointer and key listeners. BeginFrame must run before a frame's
// events, because it clears the one-frame edges that HandleEvent then records. Mouse and finger
// input is converted to pixels with the origin at the bottom left. The left button and the first
// finger meet in ApplyPointer, where a single owner holds the pointer from press to release.
// Losing window focus releases everything held through the same paths, so listeners hear those
// releases too.
std::optional<EKey> KeyFromKeycode(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return EKey::Left;
        case SDLK_RIGHT:
            return EKey::Right;
        case SDLK_UP:
            return EKey::Up;
        case SDLK_DOWN:
            return EKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EKey::Enter;
        case SDLK_ESCAPE:
        // SDL reports Android's back button as this key, so back acts as Escape.
        case SDLK_AC_BACK:
            return EKey::Escape;
        case SDLK_SPACE:
            return EKey::Space;
        case SDLK_TAB:
            return EKey::Tab;
        case SDLK_BACKSPACE:
            return EKey::Backspace;
        case SDLK_p:
            return EKey::P;
        case SDLK_r:
            return EKey::R;
        case SDLK_z:
            return EKey::Z;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return EKey::Control;
        default:
            return std::nullopt;
    }
}

// Buttons without an EKey, such as the shoulder buttons, give nullopt, which HandleKey drops.
std::optional<EKey> KeyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return EKey::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return EKey::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return EKey::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return EKey::GamepadY;
        case SDL_CONTROLLER_BUTTON_START:
            return EKey::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return EKey::GamepadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return EKey::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return EKey::DpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return EKey::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return EKey::DpadDown;
        default:
            return std::nullopt;
    }
}

// SDL numbers buttons from 1 (left, middle, right); ours are 0 left, 1 right, 2 middle.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Extra mouse buttons have no slot in _buttons; HandleMouseButton ignores a negative
        // index.
        default:
            return -1;
    }
}

// Rejects zero and negative sizes, since the window size is later a divisor when points are scaled
// to pixels.
void CheckSide(const char* what, int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument(std::string("Input: the ") + what +
                                    " must be at least 1x1; got " + std::to_string(width) + "x" +
                                    std::to_string(height) + ". Pass the window's current size.");
    }
}

}  // namespace

Input::Input() = default;

Input::Input(int screenWidth, int screenHeight) {
    SetScreenSize(screenWidth, screenHeight);
}

// Using one size for both makes the scale 1: mouse coordinates are then only flipped vertically.
void Input::SetScreenSize(int width, int height) {
    SetScreenSize(width, height, width, height);
}

void Input::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // Both checks come before the first assignment, so a size that throws leaves the previous one
    // intact.
    CheckSide("drawable size in pixels", pixelWidth, pixelHeight);
    CheckSide("window size in points", windowWidth, windowHeight);
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
}

// Ages last frame's input by one step. Held states survive; Down, Up and the scroll amount last
// only from the event until the next call.
void Input::BeginFrame() {
    for (ButtonState& b : _buttons) {
        b.Down = b.Up = false;
    }
    for (ButtonState& k : _keys) {
        k.Down = k.Up = false;
    }
    _scrollDelta = Vector2::Zero();

    // Ended touches were visible for one frame and go now. This must come before the loop below: a
    // pending end turned into Ended first would be erased before a frame could see it.
    std::erase_if(_touches, [](const TouchSlot& s) {
        return s.State.Phase == ETouchPhase::Ended || s.State.Phase == ETouchPhase::Canceled;
    });
    for (TouchSlot& s : _touches) {
        // The finger went down and up within one frame. That frame showed Began, this one shows
        // the end, and the next call removes the slot. A tap from x = 100 to x = 110 reports its
        // delta of 10 here.
        if (s.PendingEnd) {
            s.State.Phase = *s.PendingEnd;
            s.State.DeltaPosition = s.State.Position - s.FrameStartPosition;
            s.PendingEnd.reset();
        } else {
            s.State.Phase = ETouchPhase::Stationary;
            s.State.DeltaPosition = Vector2::Zero();
        }
        // Moves during the coming frame are measured from here, so this has to follow the delta
        // computed above.
        s.FrameStartPosition = s.State.Position;
    }
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also synthesises mouse events from touches. HandleFinger already counts those
            // fingers, so the copies are skipped here, for the wheel and for the buttons.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                ApplyPointer(EPointerOwner::Mouse, EPointerAction::Move,
                             WindowPointToScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports reversed values; the sign turns them back, so scrolling
                // has one meaning on every setup. Several wheel events in a frame add up.
                const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                _scrollDelta += Vector2(event.wheel.preciseX, event.wheel.preciseY) * sign;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, event.type);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is no new press. Without this test, a key still held down after
            // ReleaseAll had let it go would be pressed again by its next repeat.
            if (event.key.repeat == 0) {
                // sym is the keycode of the current layout, so letter keys follow their labels,
                // not their physical positions.
                HandleKey(KeyFromKeycode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleKey(KeyFromControllerButton(event.cbutton.button),
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        default:
            break;
    }
}

void Input::HandleMouseButton(const SDL_MouseButtonEvent& e, bool pressed) {
    const int index = ButtonIndex(e.button);
    if (e.which == SDL_TOUCH_MOUSEID || index < 0) {
        return;
    }
    const Vector2 position = WindowPointToScreen(e.x, e.y);
    // Only the left button is the primary pointer, and so subject to ownership. The others just
    // set their own state and have no listener event.
    if (index == 0) {
        ApplyPointer(EPointerOwner::Mouse, pressed ? EPointerAction::Down : EPointerAction::Up,
                     position);
        return;
    }
    // The pointer moves first, so that a query made after the click finds the position where it
    // happened. While a finger owns the pointer this move is dropped, but the button still counts.
    ApplyPointer(EPointerOwner::Mouse, EPointerAction::Move, position);
    pressed ? Press(_buttons[index]) : Release(_buttons[index]);
}

void Input::HandleKey(std::optional<EKey> key, bool pressed) {
    if (!key) {
        return;
    }
    // Keys that map to the same EKey share this state: with both Enter keys down, the second press
    // changes nothing and the first release ends the hold.
    ButtonState& state = _keys[static_cast<int>(*key)];
    if (state.Held == pressed) {
        return;  // nothing changes, so nothing is reported
    }
    // State changes before the listeners run, so a listener that queries the key sees the new
    // value.
    pressed ? Press(state) : Release(state);
    _keyListeners.Call(KeyEvent{*key, pressed});
}

void Input::HandleWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has the focus may not reach us, which would
        // leave keys and buttons held.
        ReleaseAll();
    } else if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.data1 > 0 && e.data2 > 0) {
        // Keep the pixels-per-point ratio until the lead hands over the exact drawable size, so
        // pointer events that follow in the same poll already land right.
        const double sx = static_cast<double>(_pixelWidth) / _windowWidth;
        const double sy = static_cast<double>(_pixelHeight) / _windowHeight;
        // With 1600x1200 pixels on an 800x600 window the ratio is 2, so a resize to 1000x500 gives
        // 2000x1000 pixels. The lower bound of 1 keeps a tiny window from rounding to 0, which
        // SetScreenSize would reject.
        SetScreenSize(std::max(1, static_cast<int>(std::lround(e.data1 * sx))),
                      std::max(1, static_cast<int>(std::lround(e.data2 * sy))), e.data1, e.data2);
    }
}

// Routes a finger event by whether its finger is already tracked. A second down event for a live
// finger is treated as a move.
void Input::HandleFinger(const SDL_TouchFingerEvent& e, std::uint32_t type) {
    if (e.touchId == SDL_MOUSE_TOUCHID) {
        return;  // SDL's copy of the mouse; the mouse itself already counted
    }
    _touchSeen = true;
    const Vector2 position = NormalizedToScreen(e.x, e.y);
    TouchSlot* slot = FindLiveTouch(e.touchId, e.fingerId);
    if (type == SDL_FINGERDOWN && slot == nullptr) {
        BeginTouch(e, position);
    } else if (slot == nullptr) {
        return;  // a finger that went down before we listened, or already ended
    } else if (type == SDL_FINGERUP) {
        EndTouch(*slot, ETouchPhase::Ended, position);
    } else {
        MoveTouch(*slot, position);
    }
}

void Input::BeginTouch(const SDL_TouchFingerEvent& e, Vector2 position) {
    TouchSlot slot;
    slot.DeviceId = e.touchId;
    slot.DeviceFingerId = e.fingerId;
    slot.State = Touch{FreeFingerId(), position, Vector2::Zero(), ETouchPhase::Began};
    slot.FrameStartPosition = position;
    // The slot is stored before the pointer is pressed, so a pointer listener already finds the
    // touch in the list.
    _touches.push_back(slot);
    // A finger becomes primary only at its own press. A second finger does not inherit the pointer
    // when the first lifts, nor does one that went down while the mouse held it.
    if (_pointerOwner == EPointerOwner::None) {
        _primaryFinger = std::make_pair(e.touchId, e.fingerId);
        ApplyPointer(EPointerOwner::Finger, EPointerAction::Down, position);
    }
}

void Input::MoveTouch(TouchSlot& slot, Vector2 position) {
    slot.State.Position = position;
    // A new touch stays Began for its whole first frame, even if it moves, so that its start
    // cannot be missed; only its position is updated.
    if (slot.State.Phase != ETouchPhase::Began) {
        slot.State.Phase = ETouchPhase::Moved;
        // Measured from the start of the frame, not from the last event: moves from 100 to 104 and
        // then 110 give 10.
        slot.State.DeltaPosition = position - slot.FrameStartPosition;
    }
    if (IsPrimary(slot)) {
        ApplyPointer(EPointerOwner::Finger, EPointerAction::Move, position);
    }
}

void Input::EndTouch(TouchSlot& slot, ETouchPhase phase, Vector2 position) {
    slot.State.Position = position;
    if (slot.State.Phase == ETouchPhase::Began) {
        // Overwriting Began would hide the touch's start, so the end waits for the next
        // BeginFrame. The primary pointer does not wait: its release below is immediate.
        slot.PendingEnd = phase;
    } else {
        slot.State.Phase = phase;
        slot.State.DeltaPosition = position - slot.FrameStartPosition;
    }
    if (IsPrimary(slot)) {
        _primaryFinger.reset();
        ApplyPointer(EPointerOwner::Finger, EPointerAction::Up, position);
    }
}

// Finished slots are passed over because a device may reuse a finger id while the old touch is
// still listed. The returned pointer is valid only until _touches next grows or shrinks.
Input::TouchSlot* Input::FindLiveTouch(std::int64_t deviceId, std::int64_t deviceFingerId) {
    for (TouchSlot& s : _touches) {
        const bool live = s.State.Phase != ETouchPhase::Ended &&
                          s.State.Phase != ETouchPhase::Canceled && !s.PendingEnd;
        if (live && s.DeviceId == deviceId && s.DeviceFingerId == deviceFingerId) {
            return &s;
        }
    }
    return nullptr;
}

bool Input::IsPrimary(const TouchSlot& slot) const {
    return _primaryFinger && _primaryFinger->first == slot.DeviceId &&
           _primaryFinger->second == slot.DeviceFingerId;
}

// Gives the lowest id not in use: with 0 and 2 taken, 1. A finished touch keeps its id until
// BeginFrame removes it, so no two listed touches share one.
int Input::FreeFingerId() const {
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(),
                       [id](const TouchSlot& s) { return s.State.FingerId == id; })) {
        ++id;
    }
    return id;
}

// Injected input counts as the mouse: it is refused while a finger owns the pointer, and a real
// left-button release ends an injected press.
void Input::InjectPointer(EPointerAction action, Vector2 position) {
    ApplyPointer(EPointerOwner::Mouse, action, position);
}

// The single path of the primary pointer. Whoever pressed it (the mouse or the first finger)
// owns it until releasing it; the other source cannot move, press or release it meanwhile.
void Input::ApplyPointer(EPointerOwner source, EPointerAction action, Vector2 position) {
    switch (action) {
        case EPointerAction::Down:
            if (_pointerOwner != EPointerOwner::None) {
                return;
            }
            _pointerOwner = source;
            Press(_buttons[0]);
            break;
        case EPointerAction::Move:
            // With no owner, either source may move the pointer, which is how the mouse hovers. A
            // move to the same position is dropped without calling listeners.
            if ((_pointerOwner != EPointerOwner::None && _pointerOwner != source) ||
                position == _pointerPosition) {
                return;
            }
            break;
        case EPointerAction::Up:
            // Also drops a release without a press, since the owner is then None and matches no
            // source.
            if (_pointerOwner != source) {
                return;
            }
            _pointerOwner = EPointerOwner::None;
            Release(_buttons[0]);
            break;
    }
    // Reached only by accepted actions. Position and button are both up to date before the
    // listeners are called.
    _pointerPosition = position;
    _pointerListeners.Call(PointerEvent{action, position});
}

// Touches go first: cancelling the primary finger also releases the pointer, so the owner test
// that follows is left with a pointer held by the mouse.
void Input::ReleaseAll() {
    for (TouchSlot& s : _touches) {
        if (s.State.Phase != ETouchPhase::Ended && s.State.Phase != ETouchPhase::Canceled &&
            !s.PendingEnd) {
            EndTouch(s, ETouchPhase::Canceled, s.State.Position);
        }
    }
    if (_pointerOwner != EPointerOwner::None) {
        ApplyPointer(_pointerOwner, EPointerAction::Up, _pointerPosition);
    }
    // Starts at 1 because button 0 belongs to the pointer and was released with it.
    for (int i = 1; i < MouseButtonCount; ++i) {
        Release(_buttons[i]);
    }
    for (int i = 0; i < KeyCount; ++i) {
        // Going through HandleKey tells the listeners; keys that are not held return early and
        // report nothing.
        HandleKey(static_cast<EKey>(i), false);
    }
}

// Down is set only on a real change. A press and release within one frame leave Down and Up both
// true and Held false, so a quick click is still seen.
void Input::Press(ButtonState& state) {
    if (!state.Held) {
        state.Held = true;
        state.Down = true;
    }
}

void Input::Release(ButtonState& state) {
    if (state.Held) {
        state.Held = false;
        state.Up = true;
    }
}

const Input::ButtonState& Input::Button(int button) const {
    if (button < 0 || button >= MouseButtonCount) {
        throw std::out_of_range("Mouse button " + std::to_string(button) +
                                " does not exist; use 0 (left, the primary pointer), 1 (right) or "
                                "2 (middle).");
    }
    return _buttons[button];
}

// The index is a place in this frame's list, not a finger id; it can shift when BeginFrame removes
// an earlier touch. Follow a finger across frames by its FingerId.
Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Touch index " + std::to_string(index) +
                                " is out of range: " + std::to_string(TouchCount()) +
                                " touches this frame. Check TouchCount() first.");
    }
    return _touches[static_cast<std::size_t>(index)].State;
}

bool Input::TouchSupported() const {
    // One real finger event is proof enough, even if SDL lists no touch device.
    return _touchSeen || SDL_GetNumTouchDevices() > 0;
}

Input::ListenerId Input::AddPointerListener(std::function<void(const PointerEvent&)> fn) {
    return _pointerListeners.Add(std::move(fn));
}

Input::ListenerId Input::AddKeyListener(std::function<void(const KeyEvent&)> fn) {
    return _keyListeners.Add(std::move(fn));
}

// Copies pointer, buttons, scroll, touches and keys, including this frame's edges. Listeners and
// the screen size are not part of it.
Input::State Input::SaveState() const {
    State state;
    state._pointerPosition = _pointerPosition;
    state._pointerOwner = _pointerOwner;
    std::copy(std::begin(_buttons), std::end(_buttons), std::begin(state._buttons));
    state._scrollDelta = _scrollDelta;
    state._touches = _touches;
    state._primaryFinger = _primaryFinger;
    state._touchSeen = _touchSeen;
    std::copy(std::begin(_keys), std::end(_keys), std::begin(state._keys));
    return state;
}

// Replaces the state silently: no listener hears of keys or buttons that change here. Positions
// return as saved pixels and are not rescaled to the current screen size.
void Input::RestoreState(const State& state) {
    _pointerPosition = state._pointerPosition;
    _pointerOwner = state._pointerOwner;
    std::copy(std::begin(state._buttons), std::end(state._buttons), std::begin(_buttons));
    _scrollDelta = state._scrollDelta;
    _touches = state._touches;
    _primaryFinger = state._primaryFinger;
    _touchSeen = state._touchSeen;
    std::copy(std::begin(state._keys), std::end(state._keys), std::begin(_keys));
}

// SDL counts y down from the top in window points; the result counts up from the bottom in pixels.
// With 1600x1200 pixels on an 800x600 window, (100, 50) becomes (200, 1100).
Vector2 Input::WindowPointToScreen(int x, int y) const {
    const float sx = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
    const float sy = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    return {static_cast<float>(x) * sx,
            static_cast<float>(_pixelHeight) - static_cast<float>(y) * sy};
}

// Finger coordinates are fractions of the window, so the pixel size alone is enough: (0.25, 0.25)
// on 1600x1200 becomes (400, 900).
Vector2 Input::NormalizedToScreen(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth), (1.0f - y) * static_cast<float>(_pixelHeight)};
}

}  // namespace engine
