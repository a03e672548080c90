#pragma once
// The two audio sources of the whole run: music (looping) and effects-and-interface sounds. The
// engine's sources belong to the audio device rather than to a scene object, so this object
// lives in the project scope, which outlives every scene change, and gives the sources back to
// the device when the scope ends.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "game/services/IKoAudioSources.h"
#include "kit/di/Deps.h"

namespace game {

struct KoAudioSourcesSettings {
    /// Whether music repeats its track.
    bool MusicLoop = true;
    /// Starting volumes, 0 to 1.
    float MusicVolume = 1.0f;
    float UiAndFxVolume = 1.0f;
};

class KoAudioSources : public IKoAudioSources {
public:
    using Inject = kit::di::Deps<engine::AudioDevice&, KoAudioSourcesSettings>;
    using Interfaces = kit::di::Interfaces<IKoAudioSources>;

    /// Makes both sources on device (not owned), which must outlive this.
    KoAudioSources(engine::AudioDevice& device, KoAudioSourcesSettings settings);
    ~KoAudioSources() override;
    KoAudioSources(const KoAudioSources&) = delete;
    KoAudioSources& operator=(const KoAudioSources&) = delete;

    engine::AudioSource& MusicAudioSource() const override { return _musicAudioSource; }
    engine::AudioSource& UiAndFxAudioSource() const override { return _uiAndFxAudioSource; }

private:
    engine::AudioDevice& _device;
    engine::AudioSource& _musicAudioSource;
    engine::AudioSource& _uiAndFxAudioSource;
};

}  // namespace game
