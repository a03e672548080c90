#pragma once
// A sound decoded into memory, loaded by resource path through AudioDevice::LoadClip and cached
// there. Clips are shared: sources keep one while they play it.

#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource path it was loaded by, e.g. "Sound/Fx/RopeSnap".
    const std::string& Name() const { return _name; }
    /// The file it came from.
    const std::filesystem::path& File() const { return _file; }
    /// Duration in seconds; 0 for a silent clip.
    float Length() const { return _length; }
    /// True when there is no sound to play: loaded while no audio device was open, or the
    /// device it was loaded for has been closed since.
    bool IsSilent() const { return _chunk == nullptr; }

private:
    friend class AudioDevice;
    AudioClip(std::string name, std::filesystem::path file, Mix_Chunk* chunk, float length)
        : _name(std::move(name)), _file(std::move(file)), _chunk(chunk), _length(length) {}

    std::string _name;
    std::filesystem::path _file;
    Mix_Chunk* _chunk = nullptr;  // owned by the device, which frees it when it closes
    float _length = 0.0f;
};

}  // namespace engine
