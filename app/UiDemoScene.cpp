/*
 * Builds the UI toolkit demo when the component wakes and makes each of its buttons log a line
 * when clicked.
 */
#include "app/UiDemoScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiDemo.h"

namespace app {

void UiDemoScene::Awake() {
    const engine::UiDemo demo = engine::BuildUiDemo(GetGameObject().GetScene().Runtime());
    for (engine::Button* button : demo.Buttons) {
        const std::string name = engine::DemoButtonName(*button);
        // Captures the name by value, since the local is gone when a click arrives.
        button->OnClick().AddListener([name] { engine::Log::Info("clicked " + name); });
    }
}

}  // namespace app
