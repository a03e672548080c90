#pragma once
// Turns music and effects on (and stores them as on) at every start of the game.

#include "game/services/KoAudio.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class KoAudioInitializer : public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<KoAudio&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable>;

    /// koAudio (not owned) must outlive this.
    explicit KoAudioInitializer(KoAudio& koAudio) : _koAudio(koAudio) {}

    /// Music on, then effects on.
    void Initialize() override {
        _koAudio.SetMusicEnabled(true);
        _koAudio.SetSoundFxEnabled(true);
    }

private:
    KoAudio& _koAudio;
};

}  // namespace game
