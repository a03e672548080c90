#pragma once
// The settings pop-up's view ("SettingsView" in view files): switches for music, sounds and
// full screen (buttons whose labels say their state), the volume slider and Back.

#include <string_view>

#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomSlider.h"
#include "game/ui/UiView.h"

namespace game {

class SettingsView : public engine::DerivedComponent<SettingsView, UiView> {
public:
    static constexpr std::string_view TypeName = "SettingsView";
    /// In files: Music, Sounds, Volume, FullScreen, Back and the three switch labels.
    static void Describe(engine::TypeBuilder<SettingsView>& t) {
        t.Field("Music", &SettingsView::Music);
        t.Field("MusicLabel", &SettingsView::MusicLabel);
        t.Field("Sounds", &SettingsView::Sounds);
        t.Field("SoundsLabel", &SettingsView::SoundsLabel);
        t.Field("Volume", &SettingsView::Volume);
        t.Field("FullScreen", &SettingsView::FullScreen);
        t.Field("FullScreenLabel", &SettingsView::FullScreenLabel);
        t.Field("Back", &SettingsView::Back);
    }

    engine::Ref<CustomButton> Music;
    engine::Ref<engine::Text> MusicLabel;
    engine::Ref<CustomButton> Sounds;
    engine::Ref<engine::Text> SoundsLabel;
    engine::Ref<CustomSlider> Volume;
    engine::Ref<CustomButton> FullScreen;
    engine::Ref<engine::Text> FullScreenLabel;
    engine::Ref<CustomButton> Back;
};

}  // namespace game
