/*
 * Keeps a source's settings and forwards its playback to the device, which owns the channels.
 * Setters store the new value before calling the device, since ApplyVolume and ApplyPause read it
 * back from the source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// NaN reads as silence.
float Clamp01(float value) {
    // NaN fails the first comparison and so falls through to 0.
    return value >= 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

}  // namespace

void AudioSource::Play() {
    // _mainVoice may be stale, its channel now used by another sound, so it is stopped only if
    // still ours. Stopping first also frees a channel for the restart.
    if (IsPlaying()) {
        _device.StopVoice(_mainVoice);
    }
    _mainVoice = -1;
    if (_clip) {
        _mainVoice = _device.StartVoice(*this, *_clip, true, _loop, 1.0f);
    }
}

void AudioSource::Play(std::shared_ptr<AudioClip> clip) {
    SetClip(std::move(clip));
    Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        // Reported, not thrown: a missing sound must never stop the game.
        Log::Error(
            "AudioSource::PlayOneShot was given no clip; load it with AudioDevice::LoadClip "
            "and check the result.");
        return;
    }
    _device.StartVoice(*this, *clip, false, false, Clamp01(volumeScale));
}

void AudioSource::Stop() {
    // VoicesOf returns a copy, so clearing table entries inside the loop is harmless.
    for (const int voice : _device.VoicesOf(*this)) {
        _device.StopVoice(voice);
    }
    _mainVoice = -1;
}

bool AudioSource::IsPlaying() const {
    return _device.IsVoiceOf(_mainVoice, *this, true);
}

std::vector<int> AudioSource::ActiveVoices() const {
    return _device.VoicesOf(*this);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    _device.ApplyVolume(*this);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    _device.ApplyVolume(*this);
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    _ignoreListenerPause = ignore;
    _device.ApplyPause(*this);
}

}  // namespace engine
