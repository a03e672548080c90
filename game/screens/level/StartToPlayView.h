#pragma once
// The start prompt ("StartToPlayView" in view files): one big button over the camera's glide.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"

namespace game {

class StartToPlayView : public engine::DerivedComponent<StartToPlayView, UiView> {
public:
    static constexpr std::string_view TypeName = "StartToPlayView";
    static void Describe(engine::TypeBuilder<StartToPlayView>& t) {
        t.Field("StartToPlay", &StartToPlayView::StartToPlay);
    }

    engine::Ref<CustomButton> StartToPlay;
};

}  // namespace game
