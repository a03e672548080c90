#pragma once
// Turns music and effects on at start for a new player only: a switch the player has set (it is
// in the store) stands, so turning music off in the settings survives a restart.

#include "game/services/KoAudio.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "game/storage/PlayerPrefsKeys.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class KoAudioInitializer : public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<KoAudio&, IPlayerPrefsManager&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable>;

    /// koAudio and prefs (not owned) must outlive this.
    KoAudioInitializer(KoAudio& koAudio, IPlayerPrefsManager& prefs)
        : _koAudio(koAudio), _prefs(prefs) {}

    /// Music on, then effects on, each only when nothing is stored for it yet.
    void Initialize() override {
        if (!_prefs.HasKey(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn))) {
            _koAudio.SetMusicEnabled(true);
        }
        if (!_prefs.HasKey(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::SoundFxOn))) {
            _koAudio.SetSoundFxEnabled(true);
        }
    }

private:
    KoAudio& _koAudio;
    IPlayerPrefsManager& _prefs;
};

}  // namespace game
