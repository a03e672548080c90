#pragma once
// The audio database asset: named clips, read from a description such as
//
//   {"clips": [{"Name": "Theme", "clip": "Sound/Music/Loop"}]}
//
// where each clip is a resource path for the audio device.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/services/IAudioClipLoader.h"

namespace game {

class IAudioBase {
public:
    virtual ~IAudioBase() = default;
    /// The clip of the first entry named key (case-sensitive). Throws std::runtime_error
    /// "[AudioBase] Can't find AudioClip with name: <key>" when there is none.
    virtual std::shared_ptr<engine::AudioClip> Get(const std::string& key) const = 0;
};

class AudioBase : public IAudioBase {
public:
    struct Clip {
        std::string Name;
        std::shared_ptr<engine::AudioClip> AudioClip;
    };

    explicit AudioBase(std::vector<Clip> entries) : clips(std::move(entries)) {}

    /// Reads a description (see above), loading every clip through loader. Throws
    /// std::runtime_error naming the entry when the description is malformed or a clip is
    /// missing.
    static std::unique_ptr<AudioBase> Read(IAudioClipLoader& loader,
                                           const nlohmann::json& description);
    static std::unique_ptr<AudioBase> ReadFile(IAudioClipLoader& loader,
                                               const std::filesystem::path& file);

    std::shared_ptr<engine::AudioClip> Get(const std::string& key) const override;

    std::vector<Clip> clips;
};

}  // namespace game
