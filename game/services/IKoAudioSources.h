#pragma once
// The pair of engine audio sources the audio service plays on.

namespace engine {
class AudioSource;
}

namespace game {

class IKoAudioSources {
public:
    virtual ~IKoAudioSources() = default;
    virtual engine::AudioSource& MusicAudioSource() const = 0;
    virtual engine::AudioSource& UiAndFxAudioSource() const = 0;
};

}  // namespace game
