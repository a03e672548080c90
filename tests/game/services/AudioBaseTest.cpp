/*
 * Checks the table that maps clip names to audio clips, both built directly and read from JSON.
 * The fixture writes two short sound files, opens an audio device on their folder and wraps it in
 * the loader that reading a description needs. Failed lookups and bad descriptions are judged by
 * their message, since it has to lead to the faulty entry.
 */
#include "game/services/AudioBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "game/services/AudioDeviceClipLoader.h"

namespace game {
namespace {

class AudioBaseTest : public ::testing::Test {
protected:
    // Called while _device is being initialised, so the sound files exist before the device does.
    // It needs _folder, which must stay declared above it. Clip paths begin with Sound/ in place
    // of this folder: Sound/Fx/Snap is Fx/Snap.wav here.
    static engine::AudioDeviceSettings Sounds(const std::filesystem::path& folder) {
        test::WriteWav(folder / "Music" / "Theme.wav", 0.2);
        test::WriteWav(folder / "Fx" / "Snap.wav", 0.1);
        return {.SoundFolder = folder, .Driver = "dummy"};
    }

    test::ScratchFolder _folder{"snipfall-audiobase"};
    engine::AudioDevice _device{Sounds(_folder.Path())};
    AudioDeviceClipLoader _loader{_device};
};

TEST_F(AudioBaseTest, GetReturnsTheFirstEntryWithExactlyThatName) {
    const auto theme = _device.LoadClip("Sound/Music/Theme");
    const auto snap = _device.LoadClip("Sound/Fx/Snap");
    // Theme appears twice with different clips, so the result shows that the first entry wins, and
    // the lower-case entry shows that case counts.
    const AudioBase base({{"Theme", theme}, {"theme", snap}, {"Theme", snap}});
    EXPECT_EQ(base.Get("Theme"), theme);
    EXPECT_EQ(base.Get("theme"), snap);
    try {
        base.Get("THEME");
        ADD_FAILURE() << "expected std::runtime_error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[AudioBase] Can't find AudioClip with name: THEME");
    }
}

TEST_F(AudioBaseTest, ReadsADescriptionFile) {
    const std::filesystem::path file = _folder.Path() / "AudioBase.json";
    std::ofstream(file) << R"({"clips": [{"Name": "Theme", "clip": "Sound/Music/Theme"},
                                         {"Name": "Snap", "clip": "Sound/Fx/Snap"}]})";
    const auto base = AudioBase::ReadFile(_loader, file);
    ASSERT_EQ(base->clips.size(), 2u);
    EXPECT_EQ(base->Get("Snap"), _device.LoadClip("Sound/Fx/Snap"));
    EXPECT_EQ(base->clips[0].Name, "Theme");
}

TEST_F(AudioBaseTest, ABadDescriptionSaysWhatIsWrong) {
    struct Case {
        const char* Json;
        const char* Fragment;
    } cases[] = {
        {R"({})", "needs an array \"clips\""},
        {R"([])", "needs an array \"clips\""},
        {R"({"clips": [3]})", "clips[0] must be an object"},
        {R"({"clips": [{"clip": "Sound/Fx/Snap"}]})", "clips[0] needs a text \"Name\""},
        {R"({"clips": [{"Name": "A", "clip": "Sound/Fx/Snap"}, {"Name": "B"}]})",
         "clips[1] needs a text \"clip\""},
        {R"({"clips": [{"Name": "Gone", "clip": "Sound/Fx/Gone"}]})",
         "clips[0] (Gone): no clip at Sound/Fx/Gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            AudioBase::Read(_loader, nlohmann::json::parse(c.Json));
            ADD_FAILURE() << "expected std::runtime_error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
