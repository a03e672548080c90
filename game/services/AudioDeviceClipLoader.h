#pragma once
// Clips from the engine's audio device (assets/sound/...).

#include <memory>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "game/services/IAudioClipLoader.h"
#include "kit/di/Deps.h"

namespace game {

class AudioDeviceClipLoader : public IAudioClipLoader {
public:
    using Inject = kit::di::Deps<engine::AudioDevice&>;
    using Interfaces = kit::di::Interfaces<IAudioClipLoader>;

    /// device (not owned) must outlive this.
    explicit AudioDeviceClipLoader(engine::AudioDevice& device) : _device(device) {}

    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view resourcePath) override {
        return _device.LoadClip(resourcePath);
    }

private:
    engine::AudioDevice& _device;
};

}  // namespace game
