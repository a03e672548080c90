#pragma once
// The splash screen's view: a picture only, no controls.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiView.h"

namespace game {

class SplashScreenView : public engine::DerivedComponent<SplashScreenView, UiView> {
public:
    static constexpr std::string_view TypeName = "SplashScreenView";
    static void Describe(engine::TypeBuilder<SplashScreenView>&) {}
};

}  // namespace game
