#pragma once
// The project scope's audio ("AudioInstaller" in scene files, with the settings of the two
// sources: musicLoop, musicVolume, uiAndFxVolume). It makes the source pair and hands it, with
// the clip loader and the listener, to KoAudio only; binds KoAudio under its interfaces and its
// own type, and KoAudioUiPlayables the same way, each one instance made at start-up. The scope
// must hold the engine::AudioDevice.

#include <string_view>

#include "engine/scene/Component.h"
#include "game/services/KoAudioSources.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class AudioInstaller : public engine::ComponentT<AudioInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "AudioInstaller";
    static void Describe(engine::TypeBuilder<AudioInstaller>& t) {
        t.Field("musicLoop", &AudioInstaller::_musicLoop)
            .Field("musicVolume", &AudioInstaller::_musicVolume)
            .Field("uiAndFxVolume", &AudioInstaller::_uiAndFxVolume);
    }

    AudioInstaller() = default;
    explicit AudioInstaller(KoAudioSourcesSettings sources)
        : _musicLoop(sources.MusicLoop),
          _musicVolume(sources.MusicVolume),
          _uiAndFxVolume(sources.UiAndFxVolume) {}

    void InstallBindings(kit::di::Container& container) override;

private:
    bool _musicLoop = true;
    float _musicVolume = 1.0f;
    float _uiAndFxVolume = 1.0f;
};

}  // namespace game
