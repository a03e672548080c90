#pragma once
// The settings pop-up: music and sounds switches (stored at once), the volume (the settings
// record, applied to the audio), desktop full screen (the settings record's windowed flag) and
// Back. A player without a stored record starts from the default-settings asset.

#include <functional>

#include "game/screens/menus/SettingsView.h"
#include "game/services/IKoAudio.h"
#include "game/services/IKoAudioSettings.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "game/storage/IPlayerSettingsBase.h"
#include "game/storage/IPlayerSettingsService.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

class SettingsViewController : public UiController<SettingsView>,
                               public IDefaultSelectable,
                               public IWindowKeys,
                               public kit::di::IInitializable {
public:
    /// Switches the window between desktop full screen (true) and windowed.
    using FullScreenSwitch = std::function<void(bool)>;

    using Inject =
        kit::di::Deps<kit::signals::SignalBus&, IKoAudio&, IKoAudioSettings&, IPlayerPrefsManager&,
                      IPlayerSettingsService&, kit::di::Optional<IPlayerSettingsBase>>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    /// defaults may be null: then a player without a record gets volume 1 and a window.
    SettingsViewController(kit::signals::SignalBus& signalBus, IKoAudio& audio,
                           IKoAudioSettings& switches, IPlayerPrefsManager& prefs,
                           IPlayerSettingsService& settings, IPlayerSettingsBase* defaults);

    /// Subscribes the controls.
    void Initialize() override;
    /// Music: the pop-up's first control.
    engine::Selectable* DefaultSelectable() const override { return View->Music.Get(); }
    /// Escape answers Back.
    bool OnWindowKey(engine::EKey key) override;

    /// The stored settings, or the defaults when none are stored.
    PlayerSettings CurrentSettings();
    /// As CurrentSettings, for those without a pop-up at hand; defaults may be null.
    static PlayerSettings SettingsOf(IPlayerSettingsService& settings,
                                     IPlayerSettingsBase* defaults);
    /// Flips the stored full-screen choice and returns the new one (true: full screen). The
    /// pop-up's switch and the window's own keys (F11, Alt+Enter) both go through here, so they
    /// always show and change one value.
    static bool SwitchStoredFullScreen(IPlayerSettingsService& settings,
                                       IPlayerSettingsBase* defaults);
    /// Replaces the full-screen switch (tests; the default switches the game's window).
    void SetFullScreenSwitch(FullScreenSwitch fullScreen) { _fullScreen = std::move(fullScreen); }
    /// Applies stored settings at start: the volume, and full screen when not windowed.
    void ApplyStoredSettings();

protected:
    void OnShow() override;

private:
    void ToggleMusic();
    void ToggleSounds();
    void ToggleFullScreen();
    void OnVolume(float value);
    void ShowValues();

    kit::signals::SignalBus& _signalBus;
    IKoAudio& _audio;
    IKoAudioSettings& _switches;
    IPlayerPrefsManager& _prefs;
    IPlayerSettingsService& _settings;
    IPlayerSettingsBase* _defaults;
    FullScreenSwitch _fullScreen;
};

}  // namespace game
