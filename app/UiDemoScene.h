#pragma once
// The UI toolkit demo: a window of buttons, a slider, a toggle group and a pop-up. A scene file
// needs one object with this component.

#include "engine/scene/Component.h"

namespace app {

class UiDemoScene : public engine::ComponentT<UiDemoScene> {
public:
    static constexpr std::string_view TypeName = "UiDemoScene";

protected:
    void Awake() override;
};

}  // namespace app
