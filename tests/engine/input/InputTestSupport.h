#pragma once
// Hand-made SDL events, so input tests need no window or device, and what the tests compare.

#include <SDL.h>

#include <cstdint>
#include <ostream>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"

namespace engine {

/// Lets test failures show vectors as (x, y).
inline void PrintTo(const Vector2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

}  // namespace engine

namespace engine::test {

/// Normalised finger coordinates times a screen size are not exact in floats.
inline bool Near(Vector2 a, Vector2 b) {
    return Vector2::Approximately(a, b, 1e-3f);
}

inline SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

/// A finger event; x, y normalised to the window (0..1, origin top-left) as SDL gives them.
inline SDL_Event Finger(Uint32 type, std::int64_t fingerId, float x, float y,
                        std::int64_t touchId = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event Key(bool down, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

inline SDL_Event PadButton(bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

inline SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

/// What a reader of the primary pointer sees in a frame.
struct PointerState {
    Vector2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    bool operator==(const PointerState&) const = default;
};

inline PointerState StateOf(const Input& input) {
    return {input.PrimaryPointerPosition(), input.GetMouseButtonDown(0), input.GetMouseButton(0),
            input.GetMouseButtonUp(0)};
}

inline void PrintTo(const PointerState& s, std::ostream* out) {
    *out << "(" << s.position.x << ", " << s.position.y << ") down " << s.down << " held " << s.held
         << " up " << s.up;
}

}  // namespace engine::test
