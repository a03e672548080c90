#pragma once
// The two stored audio switches: whether music and whether effects may start playing.

namespace game {

class IKoAudioSettings {
public:
    virtual ~IKoAudioSettings() = default;
    /// Stored under "musicon"; true until switched off.
    virtual bool MusicEnabled() = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    /// Stored under "soundfxon"; true until switched off. Gates interface sounds too.
    virtual bool SoundFxEnabled() = 0;
    virtual void SetSoundFxEnabled(bool enabled) = 0;
};

}  // namespace game
