#pragma once
// The game's audio: music on one source, effect and interface sounds on another.

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace game {

class IKoAudio {
public:
    virtual ~IKoAudio() = default;
    /// Starts track from the beginning on the music source, if music is enabled.
    virtual void PlayMusic(std::shared_ptr<engine::AudioClip> track) = 0;
    virtual void StopMusic() = 0;
    /// Pauses every source but the effects-and-interface source (the listener pause).
    virtual void PauseMusic() = 0;
    virtual void UnpauseMusic() = 0;
    /// Plays "Sound/Fx/<clip>" once, over other sounds, if effects are enabled.
    virtual void PlayFx(const std::string& clip) = 0;
    /// Plays "Sound/Ui/<clip>" once, over other sounds, if effects are enabled.
    virtual void PlayUi(const std::string& clip) = 0;
    /// Volume of the music source, 0 to 1; not stored.
    virtual void SetMusicVolume(float val) = 0;
    /// Volume of the effects-and-interface source, 0 to 1; not stored.
    virtual void SetFxAndUiVolume(float val) = 0;
};

}  // namespace game
