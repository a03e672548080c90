// GamepadDevices: opens game controllers as they are plugged in, so that SDL sends the button
// events Input turns into EKey::Gamepad* and EKey::Dpad* keys.
//  [X] Controllers known to SDL's mapping database, present at start or plugged in later.
//  [X] Unplugging closes the device.
//  [ ] Rumble, sticks, per-player assignment.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class GamepadDevices {
public:
    /// Starts SDL's game-controller subsystem; when that fails the game runs without pads and
    /// a warning says why.
    GamepadDevices();
    /// Closes every open controller and stops the subsystem.
    ~GamepadDevices();
    GamepadDevices(const GamepadDevices&) = delete;
    GamepadDevices& operator=(const GamepadDevices&) = delete;

    /// Opens a controller on SDL_CONTROLLERDEVICEADDED and closes it on ..REMOVED; pass every
    /// polled event (SDL reports the controllers present at start as added).
    void HandleEvent(const SDL_Event& event);
    /// Whether the subsystem started.
    bool Available() const { return _available; }
    /// Controllers open now.
    int Count() const { return static_cast<int>(_controllers.size()); }

private:
    void Open(int deviceIndex);
    void Close(std::int32_t instanceId);

    bool _available = false;
    std::vector<_SDL_GameController*> _controllers;
};

}  // namespace engine
