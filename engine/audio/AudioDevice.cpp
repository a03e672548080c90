/*
 * Plays sounds through SDL_mixer, turning resource paths into shared decoded clips and mixer
 * channels into voices owned by sources. LoadClip checks the path, finds the file, decodes it and
 * caches the clip; StartVoice then puts a clip on a free channel and records its owner, and the
 * volume and pause methods find a source's voices through those records. Open must succeed before
 * anything is heard. While the device is closed, clips load silent and no voice starts, so callers
 * need no separate path for a machine without sound. Close halts the channels before freeing the
 * samples they read.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/DeviceErrors.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SDL_mixer keeps one mixer per process; this is the device holding it.
const AudioDevice* g_openDevice = nullptr;

// Samples per mixing pass: about 23 ms at 44.1 kHz, short enough that a click feels immediate.
constexpr int MixChunkSamples = 1024;

// Scales a volume to the mixer's 0 to 128 range, rounding to nearest: 0.5 gives 64 and 0.3 gives
// 38. Nothing is clamped here, and the mixer takes a negative number as a query that changes
// nothing.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// The part of a resource path below "Sound/", checked to stay inside the sound folder; empty and
// *why filled when the path cannot name a clip.
std::string ClipStem(std::string_view resourcePath, std::string* why) {
    if (!resourcePath.starts_with(AudioDevice::ResourceRoot)) {
        *why = "it does not start with \"Sound/\"";
        return {};
    }
    const std::string_view rest = resourcePath.substr(AudioDevice::ResourceRoot.size());
    if (rest.empty() || rest.back() == '/' || rest.find('\\') != std::string_view::npos ||
        rest.find('\0') != std::string_view::npos) {
        *why = "it names no file";
        return {};
    }
    // An absolute part must be refused as well as "..": "Sound//Fx/Click" leaves "/Fx/Click", and
    // joining that to the sound folder would discard the folder.
    for (const fs::path& part : fs::path(rest)) {
        if (part == ".." || part == "." || part.empty() || part.is_absolute()) {
            *why = "it leaves the sound folder or holds an empty, \".\" or \"..\" part";
            return {};
        }
    }
    return std::string(rest);
}

}  // namespace

AudioDevice::AudioDevice(AudioDeviceSettings settings) : _settings(std::move(settings)) {
    if (_settings.Voices < 1 || _settings.Frequency < 8000) {
        throw std::invalid_argument(
            "AudioDeviceSettings: Voices must be at least 1 and Frequency at least 8000 Hz (got " +
            std::to_string(_settings.Voices) + " voices at " + std::to_string(_settings.Frequency) +
            " Hz).");
    }
    // The result is dropped on purpose: without a sound card the device still constructs, stays
    // closed, and Open can be tried again later.
    Open();
}

AudioDevice::~AudioDevice() {
    Close();
}

// Returns true at once when already open and false when no sound is available; only a second
// device open at the same time throws. The state is set after the mixer has opened, so a failed
// try leaves nothing to undo.
bool AudioDevice::Open() {
    if (_open) {
        return true;
    }
    if (g_openDevice != nullptr) {
        throw std::logic_error(
            "AudioDevice::Open: another AudioDevice is open, and SDL_mixer has one mixer per "
            "process; share the application's device or close the other one first.");
    }
    if (!OpenMixer()) {
        return false;
    }
    _open = true;
    g_openDevice = this;
    return true;
}

bool AudioDevice::OpenMixer() {
    SilenceDeviceLibraryErrors();
    if (!_settings.Driver.empty()) {
        // Override priority makes the configured driver win over the SDL_AUDIODRIVER environment
        // variable. The hint is reset straight after the start, so it affects only this one.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, _settings.Driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!_settings.Driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (started != 0) {
        LogUnavailable(std::string("SDL audio did not start: ") + SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Once(ELogLevel::Warning, "AudioDevice.ogg",
                  std::string("AudioDevice: Ogg Vorbis support is missing (") + Mix_GetError() +
                      "); only WAV clips will play.");
    }
    if (Mix_OpenAudio(_settings.Frequency, MIX_DEFAULT_FORMAT, 2, MixChunkSamples) != 0) {
        // The reason is copied before the cleanup calls, which may replace the library's error
        // text.
        const std::string reason = std::string("the mixer did not open: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        LogUnavailable(reason);
        return false;
    }
    // The mixer reports how many channels it really has, and the records are sized to that, so a
    // voice number is both a channel number and an index into _voices.
    const int voices = Mix_AllocateChannels(_settings.Voices);
    _voices.assign(static_cast<std::size_t>(std::max(voices, 0)), Voice{});
    return true;
}

void AudioDevice::LogUnavailable(const std::string& reason) {
    if (_unavailableLogged) {
        return;
    }
    _unavailableLogged = true;
    Log::Error("AudioDevice: no audio device could be opened (" + reason +
               "); the game goes on without sound. Check the sound setup, or set "
               "SDL_AUDIODRIVER=dummy where no sound card exists.");
}

void AudioDevice::Close() {
    if (!_open) {
        return;
    }
    Mix_HaltChannel(-1);
    // Sources may still share these clips after the cache is cleared. A null chunk makes such a
    // clip silent, so StartVoice refuses it instead of playing freed samples.
    for (auto& [name, clip] : _clips) {
        Mix_FreeChunk(clip->_chunk);
        clip->_chunk = nullptr;
        clip->_length = 0.0f;
    }
    _clips.clear();
    _voices.clear();
    for (auto& source : _sources) {
        // Forgotten here because after a reopening the same voice number may belong to another
        // source.
        source->_mainVoice = -1;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    g_openDevice = nullptr;
}

std::optional<fs::path> AudioDevice::FindClipFile(std::string_view resourcePath) const {
    std::string why;
    const std::string stem = ClipStem(resourcePath, &why);
    if (stem.empty()) {
        return std::nullopt;
    }
    // WAV is tried first, so it wins when both files exist. The extension is appended, not
    // replaced, so a name like "Step.1" keeps its ".1".
    for (const char* extension : {".wav", ".ogg"}) {
        fs::path file = _settings.SoundFolder / (stem + extension);
        std::error_code error;
        if (fs::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(std::string_view resourcePath) {
    const std::string name(resourcePath);
    if (const auto cached = _clips.find(name); cached != _clips.end()) {
        return cached->second;
    }
    std::string why;
    const std::string stem = ClipStem(resourcePath, &why);
    if (stem.empty()) {
        Log::Error("AudioDevice: \"" + name + "\" is not a clip resource path (" + why +
                   "); use \"Sound/<folder>/<name>\", e.g. \"Sound/Fx/RopeSnap\".");
        return nullptr;
    }
    const std::optional<fs::path> file = FindClipFile(resourcePath);
    if (!file) {
        Log::Error("AudioDevice: no clip \"" + name + "\": neither " +
                   (_settings.SoundFolder / (stem + ".wav")).string() + " nor .ogg exists.");
        return nullptr;
    }
    // The file is looked up even with no device open, so a wrong path is still reported. The
    // silent clip is not cached, so loading the path again after Open decodes it properly.
    if (!_open) {
        return std::shared_ptr<AudioClip>(new AudioClip(name, *file, nullptr, 0.0f));
    }
    std::shared_ptr<AudioClip> clip = Decode(name, *file);
    if (clip) {
        _clips.emplace(name, clip);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioDevice::Decode(const std::string& name, const fs::path& file) {
    // The file is opened and closed here rather than by Mix_LoadWAV, which leaks its file handle
    // when a file is too short to hold a header (SDL_mixer 2.6).
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (chunk == nullptr) {
        Log::Error("AudioDevice: could not decode " + file.string() + " for \"" + name +
                   "\": " + Mix_GetError() + ". Clips are 16-bit PCM WAV or Ogg Vorbis files.");
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Loading converts the samples to the mixer's output format, so the length comes from that
    // format and not the file's. At 44100 Hz, 2 channels and 16 bits a second takes 176400 bytes,
    // so a chunk of 88200 lasts 0.5 s.
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const float length =
        bytesPerSecond > 0.0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(name, file, chunk, length));
}

AudioSource& AudioDevice::CreateSource() {
    // Each source has its own allocation, so the returned reference and the owner pointers in
    // _voices stay valid as the list grows.
    _sources.push_back(std::unique_ptr<AudioSource>(new AudioSource(*this)));
    return *_sources.back();
}

void AudioDevice::DestroySource(AudioSource& source) {
    const auto it = std::find_if(_sources.begin(), _sources.end(),
                                 [&](const auto& s) { return s.get() == &source; });
    if (it == _sources.end()) {
        throw std::invalid_argument(
            "AudioDevice::DestroySource: the source was not made by this device (or was already "
            "destroyed).");
    }
    // Stopped before it is freed, because voice records hold its raw address.
    source.Stop();
    _sources.erase(it);
}

// ---- voices ----

int AudioDevice::StartVoice(const AudioSource& source, const AudioClip& clip, bool isMain,
                            bool loop, float volumeScale) {
    if (!_open || clip.IsSilent() || _silent) {
        return -1;
    }
    // Choosing the channel here rather than letting the mixer pick (-1) lets its volume be set
    // before the first sample plays.
    int voice = -1;
    // A paused channel still counts as playing, so a paused voice is not taken over.
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        if (Mix_Playing(i) == 0) {
            voice = i;
            break;
        }
    }
    if (voice < 0) {
        if (!_voicesBusyLogged) {
            _voicesBusyLogged = true;  // a busy scene would otherwise log every frame
            Log::Warning("AudioDevice: all " + std::to_string(_voices.size()) +
                         " voices are busy, so \"" + clip.Name() +
                         "\" was dropped (later drops are not logged); raise "
                         "AudioDeviceSettings::Voices if this is common.");
        }
        return -1;
    }
    const bool paused = _listener.IsPaused() && !source.IgnoresListenerPause();
    const int volume = ToMixVolume(source.EffectiveVolume() * volumeScale);
    // A voice that must start paused starts silent, so that the moment before the pause is
    // not heard.
    Mix_Volume(voice, paused ? 0 : volume);
    if (Mix_PlayChannel(voice, clip._chunk, loop ? -1 : 0) < 0) {
        Log::Error("AudioDevice: could not play \"" + clip.Name() + "\": " + Mix_GetError());
        return -1;
    }
    if (paused) {
        Mix_Pause(voice);
        Mix_Volume(voice, volume);
    }
    // The record stays when the sound ends by itself, so an owner match alone does not prove the
    // voice is live; IsVoiceOf also asks the mixer.
    _voices[static_cast<std::size_t>(voice)] = {&source, volumeScale, isMain};
    return voice;
}

bool AudioDevice::IsVoiceOf(int voice, const AudioSource& source, bool mainOnly) const {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) {
        return false;
    }
    const Voice& v = _voices[static_cast<std::size_t>(voice)];
    return v.Owner == &source && (v.IsMain || !mainOnly) && Mix_Playing(voice) != 0;
}

std::vector<int> AudioDevice::VoicesOf(const AudioSource& source) const {
    std::vector<int> voices;
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        if (IsVoiceOf(i, source)) {
            voices.push_back(i);
        }
    }
    return voices;
}

void AudioDevice::StopVoice(int voice) {
    // The check matters for -1, the "no voice" value, which the mixer would take as every channel.
    // Ownership is not checked, so the caller must know the voice is still its own.
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) {
        return;
    }
    Mix_HaltChannel(voice);
    _voices[static_cast<std::size_t>(voice)] = Voice{};
}

void AudioDevice::ApplyVolume(const AudioSource& source) {
    for (const int voice : VoicesOf(source)) {
        // The scale given at the start is kept per voice, so a later volume change preserves the
        // balance: a source at 0.5 with a scale of 0.5 gives 32.
        const float scale = _voices[static_cast<std::size_t>(voice)].VolumeScale;
        Mix_Volume(voice, ToMixVolume(source.EffectiveVolume() * scale));
    }
}

void AudioDevice::ApplyPause(const AudioSource& source) {
    // The same rule as in StartVoice; the two must agree, or a voice started during a pause would
    // behave unlike those already playing.
    const bool paused = _listener.IsPaused() && !source.IgnoresListenerPause();
    for (const int voice : VoicesOf(source)) {
        if (paused) {
            Mix_Pause(voice);
        } else {
            Mix_Resume(voice);
        }
    }
}

void AudioDevice::ApplyPauseToAll() {
    for (const auto& source : _sources) {
        ApplyPause(*source);
    }
}

}  // namespace engine
