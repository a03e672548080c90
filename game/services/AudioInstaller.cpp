/*
 * Packs the three scene settings into one value for the source pair, then registers what KoAudio
 * depends on before KoAudio and the UI playables themselves. The conditional bindings keep those
 * helpers out of reach of other classes in the scope.
 */
#include "game/services/AudioInstaller.h"

#include "engine/audio/AudioDevice.h"
#include "game/services/AudioDeviceClipLoader.h"
#include "game/services/KoAudio.h"
#include "game/services/KoAudioUiPlayables.h"

namespace game {

void AudioInstaller::InstallBindings(kit::di::Container& container) {
    const KoAudioSourcesSettings sources{_musicLoop, _musicVolume, _uiAndFxVolume};
    container.Bind<IKoAudioSources>()
        .To<KoAudioSources>()
        .AsSingle()
        .WithArguments(sources)
        .WhenInjectedInto<KoAudio>();
    container.Bind<IAudioClipLoader>()
        .To<AudioDeviceClipLoader>()
        .AsSingle()
        .WhenInjectedInto<KoAudio>();
    container.Bind<engine::AudioListener>()
        .FromFactory([](kit::di::Container& scope) {
            // Hands out the address of the audio device's own listener, so KoAudio works on that
            // one and not on a separate copy.
            return &scope.Resolve<engine::AudioDevice>().Listener();
        })
        .AsSingle()
        .WhenInjectedInto<KoAudio>();
    container.BindInterfacesAndSelfTo<KoAudio>().AsSingle().Eager();
    container.BindInterfacesAndSelfTo<KoAudioUiPlayables>().AsSingle().Eager();
}

}  // namespace game
