/*
 * Drives the audio service against a device on the "dummy" driver, with real WAV files, so that
 * sources and mixer channels can be inspected without audible output. Play calls pass the on/off
 * switches, then fetch a clip through a loader that counts requests, and end as voices on either
 * the music source or the shared source for effects and interface sounds. The switches come from
 * an in-memory store, which the service reads once and then remembers. The fixture initialises the
 * service before each test and disposes it afterwards, so tests that need other stored values
 * build a second service over the same sources.
 */
#include "game/services/KoAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "game/services/AudioDeviceClipLoader.h"
#include "game/services/KoAudioInitializer.h"
#include "game/services/KoAudioSources.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"

namespace game {
namespace {

// The device's clips, with a count of the loads asked for per path.
class CountingLoader : public IAudioClipLoader {
public:
    explicit CountingLoader(engine::AudioDevice& device) : _inner(device) {}
    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view path) override {
        // Counted before the inner call, so a load that finds no file is counted as well.
        ++Loads[std::string(path)];
        return _inner.LoadClip(path);
    }
    int Total() const {
        int total = 0;
        for (const auto& [path, count] : Loads) {
            total += count;
        }
        return total;
    }
    std::map<std::string, int> Loads;

private:
    AudioDeviceClipLoader _inner;
};

// Counts flushes instead of performing them, which lets a test show that changing a switch does
// not flush the store.
class CountingPrefs : public InMemoryPlayerPrefsManager {
public:
    void Save() override { ++Saves; }
    int Saves = 0;
};

// Long clips in a scratch sound folder, so nothing ends while a test looks at it.
class KoAudioTest : public ::testing::Test {
protected:
    static engine::AudioDeviceSettings Sounds(const std::filesystem::path& folder) {
        test::WriteWav(folder / "Fx" / "Snap.wav", 20.0);
        test::WriteWav(folder / "Ui" / "Click.wav", 20.0);
        test::WriteWav(folder / "Music" / "Theme.wav", 20.0);
        return {.SoundFolder = folder, .Driver = "dummy"};
    }

    void SetUp() override { _audio.Initialize(); }
    // Also runs after a test that has already called Dispose itself, so Dispose has to accept a
    // second call.
    void TearDown() override { _audio.Dispose(); }

    engine::AudioSource& Music() { return _sources.MusicAudioSource(); }
    engine::AudioSource& Effects() { return _sources.UiAndFxAudioSource(); }

    // The order of these members matters: the folder must hold its files before the device opens,
    // and the service refers to the members above it. Destruction runs the other way round, so the
    // service goes first and the folder last.
    test::ScratchFolder _folder{"snipfall-koaudio"};
    engine::AudioDevice _device{Sounds(_folder.Path())};
    KoAudioSources _sources{_device, {}};
    CountingLoader _loader{_device};
    CountingPrefs _prefs;
    KoAudio _audio{_prefs, _sources, _loader, _device.Listener()};
};

TEST_F(KoAudioTest, SwitchesDefaultToOnAndAreReadFromTheStoreOnce) {
    EXPECT_TRUE(_audio.MusicEnabled());
    EXPECT_TRUE(_audio.SoundFxEnabled());
    EXPECT_FALSE(_prefs.HasKey("musicon")) << "reading the default creates no key";

    // Changes the store behind the service's back; the service must keep answering from what it
    // read before.
    _prefs.SetValue<bool>("musicon", false);
    EXPECT_TRUE(_audio.MusicEnabled()) << "the remembered value stands until set";

    _audio.SetMusicEnabled(false);
    _audio.SetSoundFxEnabled(false);
    EXPECT_FALSE(_audio.MusicEnabled());
    EXPECT_FALSE(_audio.SoundFxEnabled());
    EXPECT_FALSE(_prefs.GetValue<bool>("musicon"));
    EXPECT_FALSE(_prefs.GetValue<bool>("soundfxon"));
    EXPECT_EQ(_prefs.Saves, 0) << "switches are written without flushing the store";
}

TEST_F(KoAudioTest, StoredSwitchesAreHonouredAtFirstRead) {
    // Needs its own store and service, since the values have to be in place before the first read.
    CountingPrefs prefs;
    prefs.SetValue<bool>("musicon", false);
    prefs.SetValue<bool>("soundfxon", false);
    KoAudio audio(prefs, _sources, _loader, _device.Listener());
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_FALSE(audio.SoundFxEnabled());
}

TEST_F(KoAudioTest, TheInitializerTurnsOnOnlySwitchesThatAreNotStored) {
    // An empty optional means that the key is absent from the store, which is different from a
    // stored false. For example, {false, nullopt} must end as music off and effects on.
    struct Case {
        std::optional<bool> storedMusic;
        std::optional<bool> storedFx;
        bool music;
        bool fx;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, true},  // a new player: both on, and stored
        {false, false, false, false},              // the player's choice stands
        {false, std::nullopt, false, true},
        {std::nullopt, false, true, false},
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        CountingPrefs prefs;
        if (c.storedMusic) {
            prefs.SetValue<bool>("musicon", *c.storedMusic);
        }
        if (c.storedFx) {
            prefs.SetValue<bool>("soundfxon", *c.storedFx);
        }
        KoAudio audio(prefs, _sources, _loader, _device.Listener());
        KoAudioInitializer(audio, prefs).Initialize();
        EXPECT_EQ(audio.MusicEnabled(), c.music);
        EXPECT_EQ(audio.SoundFxEnabled(), c.fx);
        // Both keys must exist afterwards in each row, including those that began without them, so
        // the default becomes a stored choice.
        ASSERT_TRUE(prefs.HasKey("musicon"));
        ASSERT_TRUE(prefs.HasKey("soundfxon"));
        EXPECT_EQ(prefs.GetValue<bool>("musicon"), c.music);
        EXPECT_EQ(prefs.GetValue<bool>("soundfxon"), c.fx);
    }
}

TEST_F(KoAudioTest, MusicStartsOnlyWhileEnabledAndSwitchingOffLeavesItPlaying) {
    const auto theme = _device.LoadClip("Sound/Music/Theme");
    _audio.SetMusicEnabled(false);
    _audio.PlayMusic(theme);
    EXPECT_FALSE(Music().IsPlaying());

    _audio.SetMusicEnabled(true);
    // Music is asked for again because the request made while the switch was off left the source
    // silent.
    _audio.PlayMusic(theme);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), theme);
    EXPECT_TRUE(Music().IsLooping());

    _audio.SetMusicEnabled(false);
    // The switch is looked at when music starts, not while it plays, so ending a running loop
    // takes StopMusic, which works with the switch off too.
    EXPECT_TRUE(Music().IsPlaying());
    _audio.StopMusic();
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(KoAudioTest, SoundsPlayOnceOverEachOtherFromTheirFolders) {
    _audio.PlayFx("Snap");
    _audio.PlayUi("Click");
    _audio.PlayUi("Click");
    // One voice for Snap and two for Click: the second Click sounds over the first instead of
    // cutting it off.
    EXPECT_EQ(Effects().ActiveVoices().size(), 3u);
    EXPECT_EQ(_loader.Loads,
              (std::map<std::string, int>{{"Sound/Fx/Snap", 1}, {"Sound/Ui/Click", 1}}))
        << "a clip is loaded once and then served from the cache";
    // Compares pointers: the service must hand out the very clip object that the device returns
    // for the joined path. The device is asked directly here, so the loader's counts do not
    // change.
    EXPECT_EQ(_audio.GetAudioClipByPathAndName("Sound/Ui", "Click"),
              _device.LoadClip("Sound/Ui/Click"));
}

TEST_F(KoAudioTest, EffectsOffLoadsNothingEvenForUnknownNames) {
    _audio.SetSoundFxEnabled(false);
    // With effects on, an unknown name throws. No exception and a load total of 0 show that the
    // switch is checked before the clip is looked up.
    EXPECT_NO_THROW(_audio.PlayFx("NoSuchClip"));
    EXPECT_NO_THROW(_audio.PlayUi("Click"));
    EXPECT_EQ(_loader.Total(), 0);
    EXPECT_TRUE(Effects().ActiveVoices().empty());
}

TEST_F(KoAudioTest, AMissingClipThrowsTheSameTextForBothFoldersAndIsTriedAgain) {
    struct Case {
        // A pointer to member function lets one loop exercise both play methods; only the folder
        // in the expected text differs.
        void (KoAudio::*Play)(const std::string&);
        const char* Text;
    } cases[] = {
        {&KoAudio::PlayFx, "Ui clip with name Later in path Sound/Fx does not exist"},
        {&KoAudio::PlayUi, "Ui clip with name Later in path Sound/Ui does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            (_audio.*c.Play)("Later");
            // Records the failure without leaving the test, so the other folder is still checked.
            ADD_FAILURE() << "expected std::invalid_argument";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.Text);
        }
    }
    // The file appears only after the failed attempt. A failure must not be cached, so the loader
    // is asked again and the count for this path reaches 2: one miss and one success.
    test::WriteWav(_folder.Path() / "Fx" / "Later.wav", 1.0);
    EXPECT_NO_THROW(_audio.PlayFx("Later"));
    EXPECT_EQ(_loader.Loads["Sound/Fx/Later"], 2);
}

TEST_F(KoAudioTest, PausingMusicHoldsTheMusicButNotTheInterfaceSounds) {
    EXPECT_TRUE(Effects().IgnoresListenerPause());
    _audio.PlayMusic(_device.LoadClip("Sound/Music/Theme"));
    const std::vector<int> music = Music().ActiveVoices();
    // Guards the music[0] accesses below, which would read past the end of an empty vector.
    ASSERT_EQ(music.size(), 1u);

    _audio.PauseMusic();
    // Started after the pause on purpose: a new interface sound must run even while the music is
    // already held.
    _audio.PlayUi("Click");
    const std::vector<int> effects = Effects().ActiveVoices();
    ASSERT_EQ(effects.size(), 1u);
    // Mix_Playing also reports 1 for a paused channel, so the effect needs both checks, not paused
    // and playing, to count as running.
    EXPECT_EQ(Mix_Paused(music[0]), 1);
    EXPECT_EQ(Mix_Paused(effects[0]), 0);
    EXPECT_EQ(Mix_Playing(effects[0]), 1);

    _audio.UnpauseMusic();
    EXPECT_EQ(Mix_Paused(music[0]), 0);
}

TEST_F(KoAudioTest, VolumesGoToTheirOwnSource) {
    _audio.SetMusicVolume(0.25f);
    _audio.SetFxAndUiVolume(0.75f);
    // 0.25 and 0.75 have exact binary forms, so comparing floats for equality is sound here.
    EXPECT_EQ(Music().Volume(), 0.25f);
    EXPECT_EQ(Effects().Volume(), 0.75f);
}

TEST_F(KoAudioTest, TeardownStopsEverySound) {
    _audio.PlayMusic(_device.LoadClip("Sound/Music/Theme"));
    _audio.PlayFx("Snap");
    _audio.Dispose();
    EXPECT_TRUE(Music().ActiveVoices().empty());
    EXPECT_TRUE(Effects().ActiveVoices().empty());
}

}  // namespace
}  // namespace game
