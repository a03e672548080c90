#pragma once
// The background loop: started when the game starts with music on, and kept in step with the
// "musicon" switch for the whole run. The switch alone only gates the next PlayMusic, so a
// player who turns music off would hear the loop on until the game ends; this stops the track
// when the switch goes off and plays it again when it comes back on, whoever flips it (a
// settings pop-up, a test). The switch is a remembered bool, so looking at it every frame is
// cheaper than a change event that every writer would have to raise.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/services/AudioBase.h"
#include "game/services/IKoAudio.h"
#include "game/services/IKoAudioSettings.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"

namespace game {

class KoAudioMusic : public kit::di::IInitializable, public kit::di::ITickable {
public:
    using Inject = kit::di::Deps<IKoAudio&, IKoAudioSettings&, IAudioBase&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::ITickable>;

    /// Every argument is not owned and must outlive this.
    KoAudioMusic(IKoAudio& audio, IKoAudioSettings& settings, IAudioBase& audioBase);

    /// Starts the loop if music is on.
    void Initialize() override { Follow(); }
    /// Stops or restarts the loop when the switch changed since the last frame.
    void Tick() override { Follow(); }

    /// Whether this asked for the loop to play and has not stopped it since.
    bool IsStarted() const { return _started; }

private:
    void Follow();

    IKoAudio& _audio;
    IKoAudioSettings& _settings;
    std::shared_ptr<engine::AudioClip> _theme;
    bool _started = false;
};

}  // namespace game
