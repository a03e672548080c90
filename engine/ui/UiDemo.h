#pragma once
// A small runnable demo of the UI toolkit: a window with three buttons, a volume slider, a
// toggle group of three difficulty choices and a status line, and a pop-up that fades in over
// it (opened by one of the buttons, closed by its own). It lays out on a 1080 x 1920 reference
// canvas with rounded panels and text, and reacts to the mouse, touch, keys and game pads.
//
//   UiDemo demo = BuildUiDemo(runtime);
//   demo.Buttons[0]->OnClick().AddListener([] { ... });

#include <string>
#include <vector>

namespace engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class SceneRuntime;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

struct UiDemo {
    GameObject* Root = nullptr;
    Canvas* MainCanvas = nullptr;
    EventSystem* Events = nullptr;
    /// "Play", "Options", "Open pop-up", then the pop-up's "Close".
    std::vector<Button*> Buttons;
    Slider* Volume = nullptr;
    ToggleGroup* Difficulty = nullptr;
    std::vector<Toggle*> DifficultyToggles;
    GameObject* PopUp = nullptr;
    Text* Status = nullptr;
};

/// Builds the demo in the runtime's active scene (its own canvas and event system) and wires
/// the pop-up; fades use the runtime's TweenManager service when there is one.
UiDemo BuildUiDemo(SceneRuntime& runtime);

/// The button's name as the demo labels it ("Play", ...).
std::string DemoButtonName(const Button& button);

}  // namespace engine
