#include "game/services/KoAudioMusic.h"

#include "game/services/KoAudioClips.h"

namespace game {

KoAudioMusic::KoAudioMusic(IKoAudio& audio, IKoAudioSettings& settings, IAudioBase& audioBase)
    : _audio(audio), _settings(settings), _theme(audioBase.Get(KoAudioClips::Theme)) {}

void KoAudioMusic::Follow() {
    // What was asked for rather than the source's state: without a sound device the source never
    // plays, and asking again every frame would only repeat the same silent call.
    const bool enabled = _settings.MusicEnabled();
    if (enabled && !_started) {
        _audio.PlayMusic(_theme);
        _started = true;
    } else if (!enabled && _started) {
        _audio.StopMusic();
        _started = false;
    }
}

}  // namespace game
