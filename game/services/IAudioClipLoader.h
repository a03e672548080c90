#pragma once
// Where the audio service gets clips by resource path ("Sound/Fx/RopeSnap"): the audio device in
// the game, a counting stand-in in tests.

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

class IAudioClipLoader {
public:
    virtual ~IAudioClipLoader() = default;
    /// The clip at resourcePath; null when there is none.
    virtual std::shared_ptr<engine::AudioClip> LoadClip(std::string_view resourcePath) = 0;
};

}  // namespace game
