#pragma once
// A player of clips, made and owned by the AudioDevice (AudioDevice::CreateSource). The game keeps
// two for the whole run: a music source (Loop on) and an effects-and-interface source that
// ignores the listener pause. Play runs the source's own clip, restarting it; PlayOneShot lays
// further sounds over whatever plays, each on its own mixer voice. With no audio device every
// call still works and nothing is heard.

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;

class AudioSource {
public:
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// The clip Play runs; null for none.
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Plays the source's clip from the start, stopping the previous Play (one-shots go on).
    /// Loops forever when Loop is on. Nothing happens without a clip.
    void Play();
    /// SetClip(clip), then Play().
    void Play(std::shared_ptr<AudioClip> clip);
    /// Plays clip once on a voice of its own, over the other sounds of this source; volumeScale
    /// (0..1) multiplies the source's volume for this sound.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops everything this source plays, one-shots included.
    void Stop();

    /// Whether the clip started by Play still plays (a paused one counts as playing).
    bool IsPlaying() const;
    /// The mixer voices (channels) this source plays on right now; for tests and diagnostics.
    std::vector<int> ActiveVoices() const;

    /// 0 (silent) to 1 (full); values outside are clamped. Applies to sounds already playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    /// Silences the source without forgetting its volume.
    void SetMute(bool mute);
    bool IsMuted() const { return _mute; }
    /// Whether Play repeats its clip; takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool IsLooping() const { return _loop; }
    /// Keeps this source playing while the listener pause is on.
    void SetIgnoreListenerPause(bool ignore);
    bool IgnoresListenerPause() const { return _ignoreListenerPause; }

    /// The volume the mixer uses: 0 when muted.
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

private:
    friend class AudioDevice;
    explicit AudioSource(AudioDevice& device) : _device(device) {}

    AudioDevice& _device;
    std::shared_ptr<AudioClip> _clip;
    int _mainVoice = -1;  // the voice of the last Play, -1 for none
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    bool _ignoreListenerPause = false;
};

}  // namespace engine
