#include "engine/input/GamepadDevices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Feeds every pending SDL event to the pads and to input, as the window's listener does.
void Pump(GamepadDevices& pads, Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        pads.HandleEvent(e);
        input.HandleEvent(e);
    }
}

// SDL's virtual joystick stands in for a plugged-in pad, so the whole path runs without one.
TEST(GamepadDevicesTest, APluggedInPadIsOpenedAndItsButtonsReachInput) {
    GamepadDevices pads;
    ASSERT_TRUE(pads.Available());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Input input;
    Pump(pads, input);
    ASSERT_EQ(pads.Count(), 1);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    input.BeginFrame();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickUpdate();
    Pump(pads, input);
    EXPECT_TRUE(input.GetKeyDown(EKey::GamepadA));

    SDL_JoystickDetachVirtual(device);
    Pump(pads, input);
    EXPECT_EQ(pads.Count(), 0);
}

}  // namespace
}  // namespace engine
