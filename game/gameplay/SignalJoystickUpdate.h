#pragma once
// What the cutting system tells the HUD every frame of play: whether a finger is down and where
// the cutter is on the screen, so that the HUD can draw its joystick.

#include "engine/core/Vector2.h"

namespace game {

struct SignalJoystickUpdate {
    SignalJoystickUpdate() = default;
    SignalJoystickUpdate(bool isPressed, engine::Vector2 buttonPosition,
                         engine::Vector2 originPosition)
        : IsPressed(isPressed), ButtonPosition(buttonPosition), OriginPosition(originPosition) {}

    /// A finger is down and the level is in play.
    bool IsPressed = false;
    /// The cutter's last position on the screen, in pixels; zero when not pressed.
    engine::Vector2 ButtonPosition;
    /// Always zero: the joystick's anchor does not follow the finger.
    engine::Vector2 OriginPosition;
};

}  // namespace game
