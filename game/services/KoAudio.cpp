/*
 * Playback calls pass through here to the two engine sources, and each start first asks its
 * switch. Switch values and clips are both fetched lazily: the first use goes to the preference
 * store or the clip loader, and later uses are answered from members of this object. Stops, pauses
 * and volume changes skip the switches, so they work even while sound is switched off.
 */
#include "game/services/KoAudio.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "game/storage/PlayerPrefsKeys.h"

namespace game {

KoAudio::KoAudio(IPlayerPrefsManager& playerPrefsManager, IKoAudioSources& sources,
                 IAudioClipLoader& clipLoader, engine::AudioListener& listener)
    : _playerPrefsManager(playerPrefsManager),
      _sources(sources),
      _clipLoader(clipLoader),
      _listener(listener) {}

void KoAudio::Initialize() {
    _sources.UiAndFxAudioSource().SetIgnoreListenerPause(true);
}

void KoAudio::Dispose() {
    _sources.MusicAudioSource().Stop();
    _sources.UiAndFxAudioSource().Stop();
}

void KoAudio::PlayMusic(std::shared_ptr<engine::AudioClip> track) {
    if (!MusicEnabled()) {
        return;
    }
    _sources.MusicAudioSource().Play(std::move(track));
}

void KoAudio::StopMusic() {
    _sources.MusicAudioSource().Stop();
}

// The switch is tested before the clip is looked up, so with effects off nothing is loaded and a
// wrong clip name goes unnoticed; with effects on the same name throws.
void KoAudio::PlayFx(const std::string& clip) {
    if (!SoundFxEnabled()) {
        return;
    }
    _sources.UiAndFxAudioSource().PlayOneShot(GetAudioClipByPathAndName(FX_PATH, clip));
}

void KoAudio::PlayUi(const std::string& clip) {
    if (!SoundFxEnabled()) {
        return;
    }
    _sources.UiAndFxAudioSource().PlayOneShot(GetAudioClipByPathAndName(UI_PATH, clip));
}

void KoAudio::SetMusicVolume(float val) {
    _sources.MusicAudioSource().SetVolume(val);
}

void KoAudio::SetFxAndUiVolume(float val) {
    _sources.UiAndFxAudioSource().SetVolume(val);
}

bool KoAudio::MusicEnabled() {
    return ReadSwitch(_musicEnabled, PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn));
}

void KoAudio::SetMusicEnabled(bool enabled) {
    WriteSwitch(_musicEnabled, PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn), enabled);
}

bool KoAudio::SoundFxEnabled() {
    return ReadSwitch(_soundFxEnabled, PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::SoundFxOn));
}

void KoAudio::SetSoundFxEnabled(bool enabled) {
    WriteSwitch(_soundFxEnabled, PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::SoundFxOn),
                enabled);
}

// An empty optional means not read yet. After the first read or write the store is not asked
// again, so a value changed in the store by other code is not seen here.
bool KoAudio::ReadSwitch(std::optional<bool>& cached, const std::string& key) {
    if (!cached) {
        cached = _playerPrefsManager.GetValue<bool>(key, true);
    }
    return *cached;
}

void KoAudio::WriteSwitch(std::optional<bool>& cached, const std::string& key, bool enabled) {
    // No Save(): the switches are flushed with the store's next save.
    _playerPrefsManager.SetValue<bool>(key, enabled);
    cached = enabled;
}

std::shared_ptr<engine::AudioClip> KoAudio::GetAudioClipByPathAndName(const std::string& path,
                                                                      const std::string& name) {
    // The folder is part of the key: "Sound/Fx" and "RopeSnap" give "Sound/Fx/RopeSnap", so equal
    // names in the two folders stay separate entries.
    const std::string fullPath = path + "/" + name;
    if (const auto it = _fullPathToClipMap.find(fullPath); it != _fullPathToClipMap.end()) {
        return it->second;
    }
    std::shared_ptr<engine::AudioClip> clip = _clipLoader.LoadClip(fullPath);
    // Checked before the insert, so the map never holds a null clip and a later call for the same
    // name asks the loader again.
    if (!clip) {
        throw std::invalid_argument("Ui clip with name " + name + " in path " + path +
                                    " does not exist");
    }
    _fullPathToClipMap.emplace(fullPath, clip);
    return clip;
}

}  // namespace game
