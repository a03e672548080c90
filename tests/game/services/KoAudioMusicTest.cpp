// The background loop: it starts with the game when music is on and follows the "musicon"
// switch from then on, whoever flips it; with effects and music off nothing is heard; without a
// sound device nothing breaks.

#include "game/services/KoAudioMusic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "game/services/AudioBase.h"
#include "game/services/AudioDeviceClipLoader.h"
#include "game/services/KoAudio.h"
#include "game/services/KoAudioClips.h"
#include "game/services/KoAudioSources.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"
#include "tests/game/services/fixtures/RecordingAudio.h"

namespace game {
namespace {

using Calls = std::vector<std::string>;

// Keeps both switches in plain fields with no store behind them, so a test can write Music
// directly. Nothing is notified of such a write, so the music object can only find out by asking
// again in Tick.
class SwitchOnly : public IKoAudioSettings {
public:
    bool MusicEnabled() override { return Music; }
    void SetMusicEnabled(bool enabled) override { Music = enabled; }
    bool SoundFxEnabled() override { return Fx; }
    void SetSoundFxEnabled(bool enabled) override { Fx = enabled; }
    bool Music = true;
    bool Fx = true;
};

class KoAudioMusicTest : public ::testing::Test {
protected:
    // Writes the clips as a side effect, so the files are on disk before a device is built from
    // the returned settings. Each clip lasts 20 seconds, so a sound that stops during a test was
    // stopped by a call and did not run out.
    static engine::AudioDeviceSettings Sounds(const std::filesystem::path& folder,
                                              const char* driver) {
        test::WriteWav(folder / "Music" / "Loop.wav", 20.0);
        test::WriteWav(folder / "Fx" / "RopeSnap.wav", 20.0);
        test::WriteWav(folder / "Ui" / "Click.wav", 20.0);
        return {.SoundFolder = folder, .Driver = driver};
    }

    // Lives in the base fixture so that it is built before, and removed after, the devices that
    // read from it.
    test::ScratchFolder _folder{"snipfall-koaudio-music"};
};

class KoAudioMusicSwitchTest : public KoAudioMusicTest {
protected:
    // Members are initialised in declaration order: the device comes first because the loader
    // wraps it and the base needs a clip loaded from it. The clip path "Sound/Music/Loop" stands
    // for Music/Loop.wav inside the scratch folder.
    KoAudioMusicSwitchTest()
        : _device(Sounds(_folder.Path(), "dummy")),
          _loader(_device),
          _base({{KoAudioClips::Theme, _device.LoadClip("Sound/Music/Loop")}}) {}

    engine::AudioDevice _device;
    AudioDeviceClipLoader _loader;
    AudioBase _base;
    // Notes calls as text, "music:" plus the clip path for a start and "stop" for a stop, so a
    // test can compare the whole order of calls at once.
    fixtures::RecordingAudio _audio;
    SwitchOnly _switch;
};

TEST_F(KoAudioMusicSwitchTest, TheThemeStartsOnceAtStartAndFollowsTheSwitchFromThenOn) {
    KoAudioMusic music(_audio, _switch, _base);
    music.Initialize();
    EXPECT_EQ(_audio.Calls, (Calls{"music:Sound/Music/Loop"}));
    for (int i = 0; i < 5; ++i) {
        music.Tick();
    }
    EXPECT_EQ(_audio.Calls.size(), 1u) << "a playing loop is not restarted every frame";

    _switch.Music = false;
    // The first Tick sees the change and stops the loop; the second must add nothing, so exactly
    // one "stop" is expected.
    music.Tick();
    music.Tick();
    EXPECT_EQ(_audio.Calls, (Calls{"music:Sound/Music/Loop", "stop"}));
    EXPECT_FALSE(music.IsStarted());

    _switch.Music = true;
    music.Tick();
    music.Tick();
    EXPECT_EQ(_audio.Calls, (Calls{"music:Sound/Music/Loop", "stop", "music:Sound/Music/Loop"}));
    EXPECT_TRUE(music.IsStarted());
}

TEST_F(KoAudioMusicSwitchTest, WithMusicOffAtStartNothingPlaysUntilItIsSwitchedOn) {
    _switch.Music = false;
    KoAudioMusic music(_audio, _switch, _base);
    music.Initialize();
    // Nothing had been started, so this Tick must not send a "stop" either.
    music.Tick();
    EXPECT_TRUE(_audio.Calls.empty());

    _switch.Music = true;
    music.Tick();
    EXPECT_EQ(_audio.Calls, (Calls{"music:Sound/Music/Loop"}));
}

// The real service on the dummy driver: the music source itself stops and plays again.
TEST_F(KoAudioMusicSwitchTest, TheMusicSourceStopsWhenTheSwitchGoesOffAndPlaysWhenItComesBack) {
    InMemoryPlayerPrefsManager prefs;
    KoAudioSources sources(_device, {});
    KoAudio audio(prefs, sources, _loader, _device.Listener());
    audio.Initialize();
    // The same object is passed twice, once as the player of the music and once as the holder of
    // the switches.
    KoAudioMusic music(audio, audio, _base);
    music.Initialize();
    ASSERT_TRUE(_device.IsOpen());
    EXPECT_TRUE(sources.MusicAudioSource().IsPlaying());
    EXPECT_TRUE(sources.MusicAudioSource().IsLooping());

    // Setting the switch leaves the source playing; it is the following Tick that notices and
    // stops it. Without that Tick the next check would fail.
    audio.SetMusicEnabled(false);
    music.Tick();
    EXPECT_FALSE(sources.MusicAudioSource().IsPlaying());
    EXPECT_FALSE(prefs.GetValue<bool>("musicon"));

    audio.SetMusicEnabled(true);
    music.Tick();
    EXPECT_TRUE(sources.MusicAudioSource().IsPlaying());
    // The music is playing again here, and Dispose is what silences it before the sources and the
    // device go away.
    audio.Dispose();
}

TEST_F(KoAudioMusicSwitchTest, WithBothSwitchesStoredOffNothingIsHeard) {
    InMemoryPlayerPrefsManager prefs;
    // Stored before the service exists, because KoAudio reads a switch once and then keeps the
    // remembered value.
    prefs.SetValue<bool>("musicon", false);
    prefs.SetValue<bool>("soundfxon", false);
    KoAudioSources sources(_device, {});
    KoAudio audio(prefs, sources, _loader, _device.Listener());
    audio.Initialize();
    KoAudioMusic music(audio, audio, _base);
    music.Initialize();
    music.Tick();
    audio.PlayFx(KoAudioClips::RopeSnap);
    audio.PlayUi(KoAudioClips::Click);

    EXPECT_FALSE(sources.MusicAudioSource().IsPlaying());
    EXPECT_TRUE(sources.MusicAudioSource().ActiveVoices().empty());
    EXPECT_TRUE(sources.UiAndFxAudioSource().ActiveVoices().empty());
    audio.Dispose();
}

// No sound device at all: the game's calls go through and nothing throws.
TEST_F(KoAudioMusicTest, WithoutASoundDeviceEveryCallIsHarmless) {
    engine::AudioDevice device(Sounds(_folder.Path(), "no-such-driver"));
    // Confirms that the driver name really failed to open; with a working device the calls below
    // would prove nothing about the silent case.
    ASSERT_FALSE(device.IsOpen());
    AudioDeviceClipLoader loader(device);
    AudioBase base({{KoAudioClips::Theme, device.LoadClip("Sound/Music/Loop")}});
    InMemoryPlayerPrefsManager prefs;
    KoAudioSources sources(device, {});
    KoAudio audio(prefs, sources, loader, device.Listener());
    audio.Initialize();
    KoAudioMusic music(audio, audio, base);

    EXPECT_NO_THROW({
        music.Initialize();
        music.Tick();
        audio.PlayFx(KoAudioClips::RopeSnap);
        audio.PlayUi(KoAudioClips::Click);
        audio.SetMusicEnabled(false);
        music.Tick();
        audio.SetMusicEnabled(true);
        music.Tick();
    });
    // IsStarted tells what the music object last asked for, not what is heard: the last Tick ran
    // with the switch on, so it is true while the source itself is not playing.
    EXPECT_TRUE(music.IsStarted());
    EXPECT_FALSE(sources.MusicAudioSource().IsPlaying());
    audio.Dispose();
}

}  // namespace
}  // namespace game
