#pragma once
// The listener's global pause: while it is on, every source is paused except those set to
// ignore it (the game keeps its effects-and-interface source audible that way). Owned by the
// AudioDevice.

namespace engine {

class AudioDevice;

class AudioListener {
public:
    AudioListener(const AudioListener&) = delete;
    AudioListener& operator=(const AudioListener&) = delete;

    /// Pauses (true) or resumes (false) every source that does not ignore the listener pause;
    /// sounds keep their place and go on from there.
    void SetPause(bool paused);
    bool IsPaused() const { return _paused; }

private:
    friend class AudioDevice;
    explicit AudioListener(AudioDevice& device) : _device(device) {}

    AudioDevice& _device;
    bool _paused = false;
};

}  // namespace engine
