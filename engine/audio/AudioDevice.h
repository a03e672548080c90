#pragma once
// The audio service on SDL2_mixer: opens the sound device, loads and caches clips by resource
// path, owns the sources and the listener, and shares the mixer's voices among the sources.
//
// [X] Any SDL audio driver; SDL_AUDIODRIVER=dummy (CI, headless) runs every call in real time
//     without a sound card.
// [X] No device at all: one logged error (alsa-lib's own error output is silenced), then every
//     call is a silent no-op; nothing throws.
// [X] WAV and Ogg Vorbis clips, decoded into memory when first loaded.
// [ ] No streaming: music is a clip like any other, so keep music loops short.
//
// Resource paths: "Sound/<folder>/<name>" names <SoundFolder>/<folder>/<name>.wav, or .ogg when
// there is no .wav (names are case-sensitive). "Sound/Fx/RopeSnap" is
// assets/sound/Fx/RopeSnap.wav with the default settings.
//
// Main thread only. One device may be open at a time: SDL_mixer's state is process-wide.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

struct AudioDeviceSettings {
    /// The folder that "Sound/..." resource paths point into (the game's assets/sound).
    std::filesystem::path SoundFolder = "assets/sound";
    /// An SDL audio driver name ("dummy", "pulseaudio", ...); empty lets SDL choose, honouring
    /// SDL_AUDIODRIVER. Only read when SDL's audio is not started yet.
    std::string Driver;
    /// Output sample rate (Hz).
    int Frequency = 44100;
    /// Sounds that can play at once over all sources; one more is dropped with a warning.
    int Voices = 32;
};

class AudioDevice {
public:
    /// Resource paths of clips start with this.
    static constexpr std::string_view ResourceRoot = "Sound/";

    /// Opens the device (see Open).
    explicit AudioDevice(AudioDeviceSettings settings = {});
    /// Closes the device; sources and the listener go with it.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens SDL audio and the mixer; true when open (also when it already was). False, with one
    /// logged error per device, when no device could be opened: calls then do nothing. Throws
    /// std::logic_error when another AudioDevice is open.
    bool Open();
    /// Stops every sound, frees the clips' sound data (clips still held elsewhere turn silent)
    /// and closes the mixer. Safe to call twice; Open may follow.
    void Close();
    bool IsOpen() const { return _open; }

    /// The clip at resourcePath, loaded on first use and cached until Close. Null, with a logged
    /// error, when the path is malformed, no file exists or the file cannot be decoded (nothing
    /// is cached then, so a later call tries again). Without an open device, an existing file
    /// gives a silent clip, so that game code behaves the same with or without sound.
    std::shared_ptr<AudioClip> LoadClip(std::string_view resourcePath);
    /// The file resourcePath names, if it exists; no loading.
    std::optional<std::filesystem::path> FindClipFile(std::string_view resourcePath) const;

    /// A new source, alive until DestroySource or until the device is destroyed.
    AudioSource& CreateSource();
    /// Stops the source's sounds and destroys it.
    void DestroySource(AudioSource& source);

    /// While silent, sounds asked for are dropped (those playing go on): a level played again
    /// in the background must not be heard.
    void SetSilent(bool silent) { _silent = silent; }
    bool Silent() const { return _silent; }

    AudioListener& Listener() { return _listener; }
    const AudioListener& Listener() const { return _listener; }
    const AudioDeviceSettings& Settings() const { return _settings; }

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        const AudioSource* Owner = nullptr;
        float VolumeScale = 1.0f;
        bool IsMain = false;  // started by Play rather than PlayOneShot
    };

    bool OpenMixer();
    void LogUnavailable(const std::string& reason);
    std::shared_ptr<AudioClip> Decode(const std::string& name, const std::filesystem::path& file);

    // Called by sources and the listener.
    int StartVoice(const AudioSource& source, const AudioClip& clip, bool isMain, bool loop,
                   float volumeScale);
    /// Whether voice plays for source (and was started by Play, when mainOnly).
    bool IsVoiceOf(int voice, const AudioSource& source, bool mainOnly = false) const;
    std::vector<int> VoicesOf(const AudioSource& source) const;
    void StopVoice(int voice);
    void ApplyVolume(const AudioSource& source);
    void ApplyPause(const AudioSource& source);
    void ApplyPauseToAll();

    AudioDeviceSettings _settings;
    AudioListener _listener{*this};
    bool _open = false;
    bool _sdlAudioStarted = false;
    bool _unavailableLogged = false;
    bool _voicesBusyLogged = false;
    bool _silent = false;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
    std::vector<std::unique_ptr<AudioSource>> _sources;
    std::vector<Voice> _voices;
};

}  // namespace engine
