#pragma once
// The project-wide audio service: music on the music source, effect and interface sounds on the
// effects-and-interface source, which keeps playing through the listener pause. The two stored
// switches gate what may start; turning one off never stops a sound already playing. Clips are
// loaded by name from "Sound/Fx" and "Sound/Ui" on first use and kept for the whole run.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "game/services/IAudioClipLoader.h"
#include "game/services/IKoAudio.h"
#include "game/services/IKoAudioSettings.h"
#include "game/services/IKoAudioSources.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class KoAudio : public IKoAudio,
                public IKoAudioSettings,
                public kit::di::IInitializable,
                public kit::di::IDisposable {
public:
    static constexpr const char* FX_PATH = "Sound/Fx";
    static constexpr const char* UI_PATH = "Sound/Ui";

    using Inject = kit::di::Deps<IPlayerPrefsManager&, IKoAudioSources&, IAudioClipLoader&,
                                 engine::AudioListener&>;
    using Interfaces = kit::di::Interfaces<IKoAudio, IKoAudioSettings, kit::di::IInitializable,
                                           kit::di::IDisposable>;

    /// Every argument is not owned and must outlive this.
    KoAudio(IPlayerPrefsManager& playerPrefsManager, IKoAudioSources& sources,
            IAudioClipLoader& clipLoader, engine::AudioListener& listener);

    /// Keeps the effects-and-interface source audible through the listener pause.
    void Initialize() override;
    /// Stops both sources at teardown, so that no sound plays on while the run ends.
    void Dispose() override;

    void PlayMusic(std::shared_ptr<engine::AudioClip> track) override;
    void StopMusic() override;
    void PauseMusic() override { _listener.SetPause(true); }
    void UnpauseMusic() override { _listener.SetPause(false); }
    void PlayFx(const std::string& clip) override;
    void PlayUi(const std::string& clip) override;
    void SetMusicVolume(float val) override;
    void SetFxAndUiVolume(float val) override;

    bool MusicEnabled() override;
    void SetMusicEnabled(bool enabled) override;
    bool SoundFxEnabled() override;
    void SetSoundFxEnabled(bool enabled) override;

    /// The clip path + "/" + name, from the cache or loaded now. Throws std::invalid_argument
    /// "Ui clip with name <name> in path <path> does not exist" (for both folders) when there
    /// is no such clip; nothing is cached then.
    std::shared_ptr<engine::AudioClip> GetAudioClipByPathAndName(const std::string& path,
                                                                 const std::string& name);

private:
    bool ReadSwitch(std::optional<bool>& cached, const std::string& key);
    void WriteSwitch(std::optional<bool>& cached, const std::string& key, bool enabled);

    IPlayerPrefsManager& _playerPrefsManager;
    IKoAudioSources& _sources;
    IAudioClipLoader& _clipLoader;
    engine::AudioListener& _listener;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> _fullPathToClipMap;
    std::optional<bool> _musicEnabled;
    std::optional<bool> _soundFxEnabled;
};

}  // namespace game
