/*
 * Keeps one open SDL handle per connected controller, driven by the added and removed events
 * passed to HandleEvent. If the subsystem did not start, events are ignored and no handle is ever
 * opened.
 */
#include "engine/input/GamepadDevices.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

GamepadDevices::GamepadDevices() {
    _available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_available) {
        Log::Warning(std::string("Game pads are not available: ") + SDL_GetError());
    }
}

GamepadDevices::~GamepadDevices() {
    // Handles are closed while the subsystem still runs, so this loop must stay ahead of
    // SDL_QuitSubSystem.
    for (SDL_GameController* controller : _controllers) {
        SDL_GameControllerClose(controller);
    }
    if (_available) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GamepadDevices::HandleEvent(const SDL_Event& event) {
    if (!_available) {
        return;
    }
    // SDL puts different numbers in the same field: a device index when added, an instance id when
    // removed. Open therefore looks up the instance id before comparing.
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        Close(event.cdevice.which);
    }
}

void GamepadDevices::Open(int deviceIndex) {
    // SDL may report a device twice (at start and on a hot-plug scan); one handle is enough.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const bool open = std::any_of(_controllers.begin(), _controllers.end(), [id](auto* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
    });
    if (open) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Cannot open game pad " + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    _controllers.push_back(controller);
}

void GamepadDevices::Close(std::int32_t instanceId) {
    // The predicate closes the matching handle and drops it in the same pass, so no closed pointer
    // stays in the list.
    std::erase_if(_controllers, [instanceId](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) {
            return false;
        }
        SDL_GameControllerClose(c);
        return true;
    });
}

}  // namespace engine
