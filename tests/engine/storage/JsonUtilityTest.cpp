/*
 * Pins down the JSON text that JsonUtility writes and accepts, using two small record types. Each
 * record lists its members in a static Describe, and writing and reading both go through that
 * list, so the quoted names there fix the text. The tests compare exact output, send floats
 * through text and back, merge partial input over existing values, and feed in text that must end
 * in a JsonError.
 */
#include "engine/storage/JsonUtility.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Shaped like the player's progress file: the member names are the file's, one in lower case.
struct ProgressRecord {
    // A default other than zero lets the reading test tell a kept default from a member that was
    // zeroed.
    int Level = 3;
    int coins = 0;
    static void Describe(JsonRecord<ProgressRecord>& r) {
        r.Member("Level", &ProgressRecord::Level).Member("coins", &ProgressRecord::coins);
    }
};

enum class EWindowMode { FullScreen = 0, Windowed = 1 };

struct SettingsRecord {
    int LanguageIndex = 0;
    int FontSizeIndex = 0;
    int ResolutionIndex = 0;
    bool WindowedMode = false;
    float VolumeValue = 1.0f;
    EWindowMode Mode = EWindowMode::FullScreen;
    Vector3 Spot;
    static void Describe(JsonRecord<SettingsRecord>& r) {
        r.Member("LanguageIndex", &SettingsRecord::LanguageIndex)
            .Member("FontSizeIndex", &SettingsRecord::FontSizeIndex)
            .Member("ResolutionIndex", &SettingsRecord::ResolutionIndex)
            .Member("WindowedMode", &SettingsRecord::WindowedMode)
            .Member("VolumeValue", &SettingsRecord::VolumeValue)
            .Member("Mode", &SettingsRecord::Mode)
            .Member("Spot", &SettingsRecord::Spot);
    }
};

TEST(JsonUtility, WritesEveryMemberInDeclarationOrder) {
    ProgressRecord progress;
    progress.coins = 500;
    EXPECT_EQ(JsonUtility::ToJson(progress), R"({"Level":3,"coins":500})");
    // Zeros that differ from the default and zeros that equal it are both written; no member is
    // dropped for its value.
    EXPECT_EQ(JsonUtility::ToJson(ProgressRecord{0, 0}), R"({"Level":0,"coins":0})");

    EXPECT_EQ(JsonUtility::ToJson(SettingsRecord{}),
              R"({"LanguageIndex":0,"FontSizeIndex":0,"ResolutionIndex":0,"WindowedMode":false,)"
              R"("VolumeValue":1.0,"Mode":0,"Spot":{"x":0.0,"y":0.0,"z":0.0}})");
    SettingsRecord changed;
    changed.FontSizeIndex = 2;
    changed.WindowedMode = true;
    // The nearest float to 0.1 is about 0.100000001490116, but the text must be the short 0.1 that
    // reads back as the same float.
    changed.VolumeValue = 0.1f;
    changed.Mode = EWindowMode::Windowed;
    changed.Spot = Vector3(1.5f, 0.0f, -2.0f);
    EXPECT_EQ(JsonUtility::ToJson(changed),
              R"({"LanguageIndex":0,"FontSizeIndex":2,"ResolutionIndex":0,"WindowedMode":true,)"
              R"("VolumeValue":0.1,"Mode":1,"Spot":{"x":1.5,"y":0.0,"z":-2.0}})");
}

TEST(JsonUtility, FloatsSurviveTheRoundTripExactly) {
    // The list reaches the edges of the type: the largest finite float, the smallest normal
    // magnitude with a minus sign, and the smallest subnormal.
    for (float volume :
         {0.0f, 1.0f, 0.1f, 0.70710678f, 1e-5f, 3.4028235e38f, -1.17549435e-38f, 1.401298e-45f}) {
        SettingsRecord record;
        record.VolumeValue = volume;
        const auto back = JsonUtility::FromJson<SettingsRecord>(JsonUtility::ToJson(record));
        // Comparing bits is stricter than ==, which would accept -0.0 in place of 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.VolumeValue),
                  std::bit_cast<std::uint32_t>(volume))
            << JsonUtility::ToJson(record);
    }
}

TEST(JsonUtility, ReadingIgnoresUnknownMembersAndKeepsMissingOnes) {
    const auto progress = JsonUtility::FromJson<ProgressRecord>(R"({"coins":7,"gems":9})");
    EXPECT_EQ(progress.Level, 3);
    EXPECT_EQ(progress.coins, 7);

    SettingsRecord settings;
    settings.LanguageIndex = 4;
    // The merge goes into nested values: Spot names only z, so x and y keep the 0 they had.
    JsonUtility::FromJsonOverwrite(R"({"Spot":{"z":5},"VolumeValue":0.5,"WindowedMode":true})",
                                   settings);
    EXPECT_EQ(settings.LanguageIndex, 4);
    EXPECT_EQ(settings.VolumeValue, 0.5f);
    EXPECT_TRUE(settings.WindowedMode);
    EXPECT_EQ(settings.Spot, Vector3(0.0f, 0.0f, 5.0f));
}

TEST(JsonUtility, DamagedTextIsAnError) {
    // Nothing is converted to fit: "3" is a string and 3.5 has a fraction, so neither can fill the
    // int Level. An array and null are valid JSON but not an object.
    for (const char* text : {"", "{", R"({"Level":"3"})", R"({"Level":3.5})", R"([])", "null"}) {
        EXPECT_THROW(JsonUtility::FromJson<ProgressRecord>(text), JsonError) << text;
    }
    // 1e39 is above the float maximum of about 3.4e38 and must throw rather than become infinity;
    // a bool does not take 0.
    for (const char* text : {R"({"VolumeValue":1e39})", R"({"VolumeValue":"0.5"})",
                             R"({"WindowedMode":0})", R"({"Spot":"1|2|3"})", R"({"Mode":-1e3})"}) {
        EXPECT_THROW(JsonUtility::FromJson<SettingsRecord>(text), JsonError) << text;
    }
}

}  // namespace
}  // namespace engine
