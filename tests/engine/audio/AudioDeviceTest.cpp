/*
 * Plays generated WAV files through AudioDevice on SDL's dummy driver and checks the results
 * against SDL_mixer's own channel state. The fixture writes a fresh sound folder for each test,
 * and a device built from Settings loads clips from it and creates the sources that play them.
 * Voice numbers returned by a source are mixer channel numbers, which lets tests ask Mix_Playing,
 * Mix_Paused and Mix_Volume about them directly. Since only one device may be open at a time, each
 * test lets its device go before the next one starts. The last test uses the game's shipped sounds
 * instead.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int TestRate = 11025;

// A 16-bit mono PCM WAV of a quiet tone.
void WriteWav(const fs::path& file, double seconds) {
    // Rounds down to whole frames: 0.05 s gives 551 frames and 1102 data bytes, well within the
    // 0.01 s the length checks allow.
    const auto frames = static_cast<std::uint32_t>(seconds * TestRate);
    const std::uint32_t dataBytes = frames * 2;
    // Writes the bytes in the host's order, which is the order WAV uses on a little-endian
    // machine.
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // count plus the data.
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow, up to the bits per sample.
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, TestRate);
    // Bytes per second: 11025 frames of 2 bytes make 22050.
    u32(out, TestRate * 2);
    // Bytes per frame, then bits per sample; both must agree with the 16-bit samples written
    // below.
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A step of 0.125 radians per frame is about 219 Hz at this rate, and 2000 is a small part
        // of the 16-bit range.
        const auto s = static_cast<std::int16_t>(2000.0 * std::sin(i * 0.125));
        out.write(reinterpret_cast<const char*>(&s), 2);
    }
}

// A sound folder of its own per test, and a device on the dummy driver over it.
class AudioDeviceTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders. Leftovers under the same name are removed first.
    AudioDeviceTest()
        : _folder(fs::temp_directory_path() /
                  ("snipfall-audio-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(_folder);
        WriteWav(_folder / "Fx" / "Long.wav", 10.0);
        WriteWav(_folder / "Fx" / "Short.wav", 0.05);
        // The two files of this name differ in length, so the loaded length tells which one was
        // chosen.
        WriteWav(_folder / "Fx" / "Both.wav", 1.0);
        WriteWav(_folder / "Fx" / "Both.ogg", 2.0);
        // SDL_mixer tells formats by their content, so WAV data stands in for Ogg here.
        WriteWav(_folder / "Ui" / "Tap.ogg", 0.5);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(_folder / "Fx" / "Truncated.ogg") << "too short";
        std::ofstream(_folder / "Fx" / "Broken.wav") << "RIFF....WAVEfmt but nothing after that";
    }
    ~AudioDeviceTest() override { fs::remove_all(_folder); }

    // The dummy driver needs no sound hardware. The voice count is a parameter so that a test can
    // run out of voices quickly.
    AudioDeviceSettings Settings(int voices = 32) const {
        return {.SoundFolder = _folder, .Driver = "dummy", .Voices = voices};
    }

    // Asks the mixer rather than the source. It is true for an empty list, so callers check the
    // size as well.
    static bool AllPlaying(const std::vector<int>& voices) {
        for (const int v : voices) {
            if (Mix_Playing(v) == 0) {
                return false;
            }
        }
        return true;
    }

    // The mixer advances in real time on its own, so tests poll for a state instead of counting
    // frames. After 10 s the assertion fails and leaves this function only; the calling test
    // carries on.
    template <typename Pred>
    static void WaitUntil(Pred pred) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!pred()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the mixer never got there";
            std::this_thread::sleep_for(5ms);
        }
    }

    fs::path _folder;
};

TEST_F(AudioDeviceTest, ClipsResolveByResourcePathWavBeforeOgg) {
    AudioDevice device(Settings());
    ASSERT_TRUE(device.IsOpen());
    struct Case {
        const char* Path;
        const char* File;
        float Length;
    } cases[] = {
        {"Sound/Fx/Long", "Fx/Long.wav", 10.0f},
        {"Sound/Ui/Tap", "Ui/Tap.ogg", 0.5f},
        {"Sound/Fx/Both", "Fx/Both.wav", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const std::shared_ptr<AudioClip> clip = device.LoadClip(c.Path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.Path);
        EXPECT_EQ(clip->File(), _folder / c.File);
        // The lookup must name the same file that loading used.
        EXPECT_EQ(device.FindClipFile(c.Path), _folder / c.File);
        EXPECT_FALSE(clip->IsSilent());
        EXPECT_NEAR(clip->Length(), c.Length, 0.01f);
    }
}

TEST_F(AudioDeviceTest, LoadedClipsAreCachedButMissesAreNot) {
    AudioDevice device(Settings());
    EXPECT_EQ(device.LoadClip("Sound/Fx/Long"), device.LoadClip("Sound/Fx/Long"));

    // Capturing starts before the miss, so the single error counted at the end is that miss; the
    // later successful load adds none.
    LogCapture log;
    EXPECT_EQ(device.LoadClip("Sound/Fx/Later"), nullptr);
    WriteWav(_folder / "Fx" / "Later.wav", 0.2);
    const std::shared_ptr<AudioClip> later = device.LoadClip("Sound/Fx/Later");
    ASSERT_NE(later, nullptr);
    EXPECT_NEAR(later->Length(), 0.2f, 0.01f);
    EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
}

TEST_F(AudioDeviceTest, BadOrMissingClipsAreNullAndLogged) {
    AudioDevice device(Settings());
    // FileExists separates the two kinds of failure: a broken file is found but cannot be decoded,
    // while a bad path finds nothing. The prefix is case-sensitive. In "Sound//etc/passwd" the
    // rest after the prefix is an absolute path, which would replace the sound folder if simply
    // joined to it.
    struct Case {
        const char* Path;
        const char* Reason;
        bool FileExists;
    } cases[] = {
        {"Sound/Fx/Nope", "neither", false},
        {"Sound/Fx/Broken", "could not decode", true},
        {"Sound/Fx/Truncated", "could not decode", true},
        {"Fx/Long", "does not start with", false},
        {"sound/Fx/Long", "does not start with", false},
        {"Sound/", "names no file", false},
        {"Sound/Fx/", "names no file", false},
        {"Sound/Fx\\Long", "names no file", false},
        {"Sound/../Fx/Long", "leaves the sound folder", false},
        {"Sound/Fx/../../secret", "leaves the sound folder", false},
        {"Sound//etc/passwd", "leaves the sound folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        LogCapture log;
        EXPECT_EQ(device.LoadClip(c.Path), nullptr);
        EXPECT_EQ(device.FindClipFile(c.Path).has_value(), c.FileExists);
        // Loading and lookup together log one error, so a failed path is not reported twice.
        EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(ELogLevel::Error, c.Reason));
    }
}

TEST_F(AudioDeviceTest, OneShotsOverlapOnVoicesOfTheirOwn) {
    AudioDevice device(Settings());
    AudioSource& effects = device.CreateSource();
    const auto clip = device.LoadClip("Sound/Fx/Long");
    effects.Play(clip);
    for (int i = 0; i < 3; ++i) {
        effects.PlayOneShot(clip);
    }
    const std::vector<int> voices = effects.ActiveVoices();
    EXPECT_EQ(voices.size(), 4u);
    // A set drops repeats, so a size of 4 proves that no two sounds share a channel.
    EXPECT_EQ(std::set<int>(voices.begin(), voices.end()).size(), 4u);
    EXPECT_TRUE(AllPlaying(voices));
    EXPECT_TRUE(effects.IsPlaying());

    // Play replaces only its own earlier sound.
    effects.Play();
    // Four and not five: the replayed clip took the place of the first Play, and the three
    // one-shots kept running.
    EXPECT_EQ(effects.ActiveVoices().size(), 4u);

    effects.Stop();
    EXPECT_TRUE(effects.ActiveVoices().empty());
    EXPECT_FALSE(effects.IsPlaying());
    // Uses the numbers saved before Stop, because the source no longer lists them, and asks the
    // mixer whether the channels really went quiet.
    for (const int v : voices) {
        EXPECT_EQ(Mix_Playing(v), 0);
    }
}

TEST_F(AudioDeviceTest, PlayWithoutAClipOnlyStopsThePreviousOne) {
    AudioDevice device(Settings());
    AudioSource& music = device.CreateSource();
    music.Play(device.LoadClip("Sound/Fx/Long"));
    ASSERT_TRUE(music.IsPlaying());
    // A null clip still ends the sound that was playing.
    music.Play(nullptr);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.ActiveVoices().empty());

    // Created only after Play(nullptr), so the error found below comes from PlayOneShot.
    LogCapture log;
    music.PlayOneShot(nullptr);
    EXPECT_TRUE(music.ActiveVoices().empty());
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "no clip"));
}

TEST_F(AudioDeviceTest, LoopingPlayOutlastsTheSameClipPlayedOnce) {
    AudioDevice device(Settings());
    AudioSource& looping = device.CreateSource();
    AudioSource& once = device.CreateSource();
    looping.SetLoop(true);
    const auto shortClip = device.LoadClip("Sound/Fx/Short");
    looping.Play(shortClip);
    once.Play(shortClip);
    // Once the single play has ended, a full clip length has passed for the looping source too,
    // which started just before it.
    WaitUntil([&] { return !once.IsPlaying(); });
    EXPECT_TRUE(looping.IsPlaying());
}

TEST_F(AudioDeviceTest, VolumeAndMuteReachEveryVoiceOfTheSource) {
    AudioDevice device(Settings());
    AudioSource& source = device.CreateSource();
    AudioSource& other = device.CreateSource();
    const auto clip = device.LoadClip("Sound/Fx/Long");
    source.Play(clip);
    source.PlayOneShot(clip, 0.5f);
    other.Play(clip);
    const std::vector<int> voices = source.ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    // Relies on the list holding the Play voice first and the one-shot after it, in the order they
    // started.
    const int main = voices[0];
    const int oneShot = voices[1];

    source.SetVolume(0.5f);
    // A volume of -1 only reads the channel. MIX_MAX_VOLUME is 128, so the main voice has 64, and
    // the one-shot has 0.5 * 0.5 of the maximum, which is 32.
    EXPECT_EQ(Mix_Volume(main, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(oneShot, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(other.ActiveVoices().at(0), -1), MIX_MAX_VOLUME);

    source.SetMute(true);
    EXPECT_EQ(Mix_Volume(main, -1), 0);
    source.PlayOneShot(clip);  // a sound started while muted is silent too
    EXPECT_EQ(Mix_Volume(source.ActiveVoices().back(), -1), 0);
    source.SetMute(false);
    // Muting leaves the stored volume alone, so unmuting brings back 0.5 without setting it again.
    EXPECT_EQ(Mix_Volume(main, -1), MIX_MAX_VOLUME / 2);
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);

    // Pairs of given and kept volume. NaN needs its own case because it compares false with both
    // limits; it must end up as silence.
    const std::pair<float, float> clamped[] = {
        {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, kept] : clamped) {
        source.SetVolume(given);
        EXPECT_FLOAT_EQ(source.Volume(), kept) << given;
        EXPECT_EQ(Mix_Volume(main, -1), static_cast<int>(kept * MIX_MAX_VOLUME));
    }
}

TEST_F(AudioDeviceTest, ListenerPauseHoldsEverySourceButThoseIgnoringIt) {
    AudioDevice device(Settings());
    AudioSource& music = device.CreateSource();
    AudioSource& effects = device.CreateSource();
    // Set before the pause, so the effect below can start and finish while the music is held.
    effects.SetIgnoreListenerPause(true);
    music.SetLoop(true);
    music.Play(device.LoadClip("Sound/Fx/Long"));
    const int musicVoice = music.ActiveVoices().at(0);

    device.Listener().SetPause(true);
    EXPECT_TRUE(device.Listener().IsPaused());
    EXPECT_EQ(Mix_Paused(musicVoice), 1);
    effects.PlayOneShot(device.LoadClip("Sound/Fx/Short"));
    const int effectVoice = effects.ActiveVoices().at(0);
    EXPECT_EQ(Mix_Paused(effectVoice), 0);
    // The effect plays to its end while the music waits where it stopped.
    WaitUntil([&] { return effects.ActiveVoices().empty(); });
    // A held source still counts as playing; IsPlaying does not mean that it can be heard.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Mix_Paused(musicVoice), 1);

    // A sound started during the pause waits with the rest of its source.
    music.PlayOneShot(device.LoadClip("Sound/Fx/Short"));
    const std::vector<int> musicVoices = music.ActiveVoices();
    ASSERT_EQ(musicVoices.size(), 2u);
    // The new voice may be listed before or after the music's, so it is picked as the one that is
    // not musicVoice.
    const int heldVoice = musicVoices[0] == musicVoice ? musicVoices[1] : musicVoices[0];
    EXPECT_EQ(Mix_Paused(heldVoice), 1);
    // The sound is held by pausing its channel, not by turning it down, so it resumes at full
    // volume.
    EXPECT_EQ(Mix_Volume(heldVoice, -1), MIX_MAX_VOLUME);

    device.Listener().SetPause(false);
    EXPECT_EQ(Mix_Paused(musicVoice), 0);
    EXPECT_EQ(Mix_Paused(heldVoice), 0);

    // Switching the flag during a pause frees or holds the source at once.
    device.Listener().SetPause(true);
    music.SetIgnoreListenerPause(true);
    EXPECT_EQ(Mix_Paused(musicVoice), 0);
    music.SetIgnoreListenerPause(false);
    EXPECT_EQ(Mix_Paused(musicVoice), 1);
}

TEST_F(AudioDeviceTest, WhenEveryVoiceIsBusyTheNewSoundIsDroppedWithAWarning) {
    LogCapture log;
    // With two voices the third one-shot finds none free. It is dropped, and the two running
    // sounds are not cut off for it.
    AudioDevice device(Settings(2));
    AudioSource& effects = device.CreateSource();
    const auto clip = device.LoadClip("Sound/Fx/Long");
    for (int i = 0; i < 3; ++i) {
        effects.PlayOneShot(clip);
    }
    EXPECT_EQ(effects.ActiveVoices().size(), 2u);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, "voices are busy"));
    effects.Stop();
    // Stop gives the voices back at once, so the next sound needs no wait.
    effects.PlayOneShot(clip);
    EXPECT_EQ(effects.ActiveVoices().size(), 1u);
}

TEST_F(AudioDeviceTest, DestroyingASourceStopsItsSounds) {
    AudioDevice device(Settings());
    AudioSource& source = device.CreateSource();
    source.PlayOneShot(device.LoadClip("Sound/Fx/Long"));
    const int voice = source.ActiveVoices().at(0);
    device.DestroySource(source);
    // The channel number was saved beforehand, since the source can no longer be asked.
    EXPECT_EQ(Mix_Playing(voice), 0);
    EXPECT_THROW(device.DestroySource(source), std::invalid_argument);
}

TEST_F(AudioDeviceTest, OpenAndCloseAreSafeToRepeat) {
    AudioDevice device(Settings());
    AudioSource& source = device.CreateSource();
    // The constructor has already opened the device; opening it again reports success and changes
    // nothing the test depends on.
    EXPECT_TRUE(device.Open());
    const auto before = device.LoadClip("Sound/Fx/Long");
    source.Play(before);

    device.Close();
    // The second Close must do nothing.
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(before->IsSilent());  // its sound data went with the mixer
    EXPECT_FALSE(source.IsPlaying());

    ASSERT_TRUE(device.Open());
    // The same source works again after reopening; only the clip has lost its data.
    source.Play(before);  // a silent clip plays nothing
    EXPECT_FALSE(source.IsPlaying());
    const auto after = device.LoadClip("Sound/Fx/Long");
    // The cache must not hand back the silent clip. The old one is still held here, so the new
    // clip cannot reuse its address.
    EXPECT_NE(after, before);
    source.Play(after);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioDeviceTest, OnlyOneDeviceIsOpenAtATime) {
    auto first = std::make_unique<AudioDevice>(Settings());
    EXPECT_THROW(AudioDevice second(Settings()), std::logic_error);
    // Closing is enough to make room for another device; the first object may live on, but it
    // cannot reopen while the second is open.
    first->Close();
    AudioDevice second(Settings());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_THROW(first->Open(), std::logic_error);
    first.reset();  // destroying a closed device leaves the open one alone
    EXPECT_TRUE(second.IsOpen());
    AudioSource& source = second.CreateSource();
    source.Play(second.LoadClip("Sound/Fx/Long"));
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioDeviceTest, WithoutADeviceEveryCallIsASilentNoOp) {
    LogCapture log;
    AudioDeviceSettings settings = Settings();
    // No driver has this name, so opening fails. The constructor does not throw but leaves a
    // closed device.
    settings.Driver = "snipfall-no-such-driver";
    AudioDevice device(settings);
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Open());
    // Both the constructor and Open failed, yet the error is logged once.
    EXPECT_EQ(log.Count(ELogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "no audio device"));

    const auto clip = device.LoadClip("Sound/Fx/Long");
    ASSERT_NE(clip, nullptr);  // game code finds its clips with or without sound
    EXPECT_TRUE(clip->IsSilent());
    // Missing files are still reported without sound, so a wrong clip name shows up on a machine
    // without audio.
    EXPECT_EQ(device.LoadClip("Sound/Fx/Nope"), nullptr);

    // Runs through the calls game code makes on a source and the listener; the error count at the
    // end shows that none of them logged an error.
    AudioSource& source = device.CreateSource();
    source.SetLoop(true);
    source.Play(clip);
    source.PlayOneShot(clip);
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.SetIgnoreListenerPause(true);
    device.Listener().SetPause(true);
    device.Listener().SetPause(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.ActiveVoices().empty());
    source.Stop();
    device.DestroySource(source);
    device.Close();
    EXPECT_EQ(log.Count(ELogLevel::Error), 2u);  // the unavailable device and the missing clip
}

TEST_F(AudioDeviceTest, TheDriverComesFromSdlAudioDriverWhenNotSet) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioDeviceSettings settings = Settings();
        settings.Driver.clear();
        // Lives only inside this block, so it is closed before the variable is put back.
        AudioDevice device(settings);
        ASSERT_TRUE(device.IsOpen());
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that did not exist is removed again, since an empty one is not the same as
        // none.
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioDeviceTest, SettingsOutsideTheirRangeAreRejected) {
    EXPECT_THROW(AudioDevice(Settings(0)), std::invalid_argument);
    AudioDeviceSettings slow = Settings();
    slow.Frequency = 100;
    // Braces are needed: with parentheses the statement would declare a new variable named slow
    // instead of building a device from the settings.
    EXPECT_THROW(AudioDevice{slow}, std::invalid_argument);
}

// Works on the real asset folder, so it needs no fixture and no generated files.
TEST(ShippedSoundsTest, EveryClipTheGameShipsLoadsFromAssets) {
    AudioDevice device({.SoundFolder = SNIPFALL_SOUND_FOLDER, .Driver = "dummy"});
    ASSERT_TRUE(device.IsOpen());
    // Expected lengths in seconds; a clip replaced by one of another length fails here until its
    // entry is updated.
    const std::pair<const char*, float> clips[] = {
        {"Sound/Ui/Click", 0.07f}, {"Sound/Fx/RopeSnap", 0.42f}, {"Sound/Fx/Win", 1.45f},
        {"Sound/Fx/Lose", 0.65f},  {"Sound/Music/Loop", 2.4f},
    };
    for (const auto& [path, length] : clips) {
        SCOPED_TRACE(path);
        const auto clip = device.LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsSilent());
        EXPECT_NEAR(clip->Length(), length, 0.01f);
    }
}

}  // namespace
}  // namespace engine
