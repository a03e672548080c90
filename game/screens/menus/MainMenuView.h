#pragma once
// The main menu's view: play, quit and settings.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"

namespace game {

class MainMenuView : public engine::DerivedComponent<MainMenuView, UiView> {
public:
    static constexpr std::string_view TypeName = "MainMenuView";
    /// In files: PlayGame, Exit (object paths of CustomButtons).
    static void Describe(engine::TypeBuilder<MainMenuView>& t) {
        t.Field("PlayGame", &MainMenuView::PlayGame);
        t.Field("Exit", &MainMenuView::Exit);
        t.Field("Settings", &MainMenuView::Settings);
    }

    engine::Ref<CustomButton> PlayGame;
    engine::Ref<CustomButton> Exit;
    /// Opens the settings pop-up; optional in view files.
    engine::Ref<CustomButton> Settings;
};

}  // namespace game
