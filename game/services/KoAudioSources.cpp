/*
 * Takes two sources from the device, applies the starting settings, of which looping concerns
 * music alone, and hands the sources back in reverse order of creation on destruction.
 */
#include "game/services/KoAudioSources.h"

namespace game {

KoAudioSources::KoAudioSources(engine::AudioDevice& device, KoAudioSourcesSettings settings)
    : _device(device),
      _musicAudioSource(device.CreateSource()),
      _uiAndFxAudioSource(device.CreateSource()) {
    _musicAudioSource.SetLoop(settings.MusicLoop);
    _musicAudioSource.SetVolume(settings.MusicVolume);
    _uiAndFxAudioSource.SetVolume(settings.UiAndFxVolume);
}

KoAudioSources::~KoAudioSources() {
    _device.DestroySource(_uiAndFxAudioSource);
    _device.DestroySource(_musicAudioSource);
}

}  // namespace game
