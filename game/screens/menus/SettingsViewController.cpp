/*
 * Connects the settings controls to two separate stores. The music and sounds switches go to the
 * audio settings and are saved through the prefs manager, while volume and windowed mode share one
 * settings record. A change to the record reads it whole, alters one field and saves it back, so
 * the other fields survive. After a button toggle, ShowValues reads both stores again, so the
 * labels follow what is stored.
 */
#include "game/screens/menus/SettingsViewController.h"

#include <string>

#include "engine/render/Window.h"
#include "engine/scene/DisposeWithObject.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"

namespace game {

namespace {

// Without the asset a new player still hears the game, in a window.
PlayerSettings FallbackSettings() {
    PlayerSettings settings;
    settings.WindowedMode = true;
    settings.VolumeValue = 1.0f;
    return settings;
}

std::string SwitchText(const char* name, bool on) {
    return std::string(name) + (on ? ": ON" : ": OFF");
}

}  // namespace

SettingsViewController::SettingsViewController(kit::signals::SignalBus& signalBus, IKoAudio& audio,
                                               IKoAudioSettings& switches,
                                               IPlayerPrefsManager& prefs,
                                               IPlayerSettingsService& settings,
                                               IPlayerSettingsBase* defaults)
    : _signalBus(signalBus),
      _audio(audio),
      _switches(switches),
      _prefs(prefs),
      _settings(settings),
      _defaults(defaults),
      _fullScreen([](bool on) { engine::Window::SetDesktopFullScreen(on); }) {}

void SettingsViewController::Initialize() {
    engine::GameObject& owner = View->GetGameObject();
    // Ties each click subscription to the view's object, so the two end together. The actions
    // capture this and run later, whereas owner is used only during this call.
    auto subscribe = [&owner](CustomButton& button, auto action) {
        engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(button).Subscribe(action),
                      owner);
    };
    subscribe(*View->Music, [this] { ToggleMusic(); });
    subscribe(*View->Sounds, [this] { ToggleSounds(); });
    subscribe(*View->FullScreen, [this] { ToggleFullScreen(); });
    subscribe(*View->Back,
              [this] { SignalExtensions::BackWindow(_signalBus, EWindowLayer::Local); });
    View->Volume->OnValueChanged().AddListener([this](float value) { OnVolume(value); });
    // Every scene start applies them, so a choice made before a restart holds from the start.
    ApplyStoredSettings();
}

PlayerSettings SettingsViewController::CurrentSettings() {
    return SettingsOf(_settings, _defaults);
}

PlayerSettings SettingsViewController::SettingsOf(IPlayerSettingsService& settings,
                                                  IPlayerSettingsBase* defaults) {
    // A stored record wins as a whole; defaults are not merged into it field by field.
    if (std::optional<PlayerSettings> stored = settings.PlayerSettings()) {
        return *stored;
    }
    return defaults != nullptr ? defaults->DefaultSettings() : FallbackSettings();
}

bool SettingsViewController::SwitchStoredFullScreen(IPlayerSettingsService& settings,
                                                    IPlayerSettingsBase* defaults) {
    PlayerSettings current = SettingsOf(settings, defaults);
    // With WindowedMode stored as true, false is saved and true returned: full screen is now on.
    // Without a record the flip starts from the defaults.
    current.WindowedMode = !current.WindowedMode;
    settings.SaveSettings(current);
    return !current.WindowedMode;
}

void SettingsViewController::ApplyStoredSettings() {
    const PlayerSettings settings = CurrentSettings();
    _audio.SetMusicVolume(settings.VolumeValue);
    _audio.SetFxAndUiVolume(settings.VolumeValue);
    // A stored windowed choice makes no call and leaves the window as it is.
    if (!settings.WindowedMode) {
        _fullScreen(true);
    }
}

bool SettingsViewController::OnWindowKey(engine::EKey key) {
    if (key != engine::EKey::Escape) {
        return false;
    }
    SignalExtensions::BackWindow(_signalBus, EWindowLayer::Local);
    return true;
}

void SettingsViewController::OnShow() {
    // Read anew at each show, since the window's own keys can change the record while the pop-up
    // is closed.
    ShowValues();
}

void SettingsViewController::ShowValues() {
    const PlayerSettings settings = CurrentSettings();
    View->MusicLabel->SetText(SwitchText("MUSIC", _switches.MusicEnabled()));
    View->SoundsLabel->SetText(SwitchText("SOUNDS", _switches.SoundFxEnabled()));
    View->FullScreenLabel->SetText(SwitchText("FULL SCREEN", !settings.WindowedMode));
    // Without notifying, or showing the volume would run OnVolume, which saves the record and sets
    // the audio again.
    View->Volume->SetValueWithoutNotify(settings.VolumeValue);
}

void SettingsViewController::ToggleMusic() {
    const bool on = !_switches.MusicEnabled();
    _switches.SetMusicEnabled(on);
    // A switch must survive a kill right after the press.
    _prefs.Save();
    ShowValues();
}

void SettingsViewController::ToggleSounds() {
    _switches.SetSoundFxEnabled(!_switches.SoundFxEnabled());
    _prefs.Save();
    ShowValues();
}

void SettingsViewController::ToggleFullScreen() {
    // The new choice is stored before the window switches, and the label then shows the record,
    // not the window's actual state.
    _fullScreen(SwitchStoredFullScreen(_settings, _defaults));
    ShowValues();
}

void SettingsViewController::OnVolume(float value) {
    // Starting from the current record keeps WindowedMode. This runs at each value the slider
    // reports, and each one is saved.
    PlayerSettings settings = CurrentSettings();
    settings.VolumeValue = value;
    _settings.SaveSettings(settings);
    _audio.SetMusicVolume(value);
    _audio.SetFxAndUiVolume(value);
}

}  // namespace game
