// Damaged record files as a crash, a full disk or a hand edit leave them: every one reads as no
// record, so the game starts from the default record and the next save replaces the file.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/CommonPlayerDataService.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/PlayerSettings.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "game/world/GameState.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::ManualExecutor;
using testing::TempFolder;
using testing::WriteFile;

// What labels a failure. Text is the whole file content, held as a std::string so that it may
// contain a NUL byte.
struct DamagedCase {
    const char* What;
    std::string Text;
};

// Nested(2, '[', "", ']') gives [[]]. Large depths would exhaust the stack of a parser that
// recurses without a limit.
std::string Nested(std::size_t depth, char open, const std::string& inner, char close) {
    return std::string(depth, open) + inner + std::string(depth, close);
}

// {"a":{"a":...1...}} with depth objects.
std::string DeepObject(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    // One closing brace for each object opened above, so the text is well formed and depth is its
    // only fault.
    return text + "1" + std::string(depth, '}');
}

// All three stores share one temporary folder and differ in file name. Each test writes its file
// directly, past the store, and then loads it.
class DamagedRecordsTest : public ::testing::Test {
protected:
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    // The threaded store takes these executors, so they are declared before it. The tests only
    // call Load and use what it returns, without driving an executor themselves.
    ManualExecutor<std::string> strings;
    ManualExecutor<DataPoolPtr> pools;
    ManualExecutor<> files;
    ThreadedLocalStorageDao<GameState> gameState{strings, pools, files, folder, "gameState"};
    LocalStorageDao<CommonPlayerData> commonPlayerData{folder, "commonPlayerData"};
    LocalStorageDao<PlayerSettings> playerSettings{folder, "playerSettings"};
};

// ---- gameState ------------------------------------------------------------------------------

const std::string GoodGameState =
    R"({"SaveState":[{"Prefab":"Rope","Timer":{"Minutes":1,"Seconds":5},)"
    R"("Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"}]})";

// The control for the damaged cases: without it, a wrong file name or a reader that refuses
// everything would let them all pass.
TEST_F(DamagedRecordsTest, AGoodGameStateReads) {
    WriteFile(temp / "gameState", GoodGameState);
    const std::optional<GameState> state = gameState.Load();
    ASSERT_TRUE(state.has_value());
    ASSERT_EQ(state->SaveState.size(), 1u);
    EXPECT_EQ(state->SaveState[0].Prefab, "Rope");
    EXPECT_EQ(state->SaveState[0].Uid, Uid(12));
}

TEST_F(DamagedRecordsTest, ADamagedGameStateReadsAsNone) {
    // The cases go from broken text, through valid JSON of the wrong shape, to numbers out of
    // range, extreme nesting and bad encoding. 4294967296 is 2^32, which would become 0 if cut to
    // 32 bits. The NUL case passes its length, 17, because the string would otherwise end after 15
    // characters, at the NUL, and be a valid record. One bad entry makes the whole record
    // unreadable, rather than being dropped from the list.
    const std::vector<DamagedCase> cases = {
        {"empty file", ""},
        {"blank file", "   \n"},
        {"truncated in a member", GoodGameState.substr(0, GoodGameState.size() / 2)},
        {"truncated before the end", GoodGameState.substr(0, GoodGameState.size() - 1)},
        {"not an object", "[1,2,3]"},
        {"null", "null"},
        {"entries not a list", R"({"SaveState":{"Uid":{"_value":1}}})"},
        {"entry not an object", R"({"SaveState":[7]})"},
        {"prefab a number", R"({"SaveState":[{"Prefab":5}]})"},
        {"flag a string", R"({"SaveState":[{"IsCamera":"yes"}]})"},
        {"position a number", R"({"SaveState":[{"Position":5}]})"},
        {"position with letters", R"({"SaveState":[{"Position":"a|b|c"}]})"},
        {"rotation an object", R"({"SaveState":[{"Rotation":{"x":1}}]})"},
        {"identifier a string", R"({"SaveState":[{"Uid":{"_value":"12"}}]})"},
        {"identifier past 32 bits", R"({"SaveState":[{"Uid":{"_value":4294967296}}]})"},
        {"identifier huge", R"({"SaveState":[{"Uid":{"_value":1e400}}]})"},
        {"timer fraction", R"({"SaveState":[{"Timer":{"Seconds":1.5}}]})"},
        {"timer huge", R"({"SaveState":[{"Timer":{"Hours":99999999999999999999999}}]})"},
        {"deep list nesting", Nested(100000, '[', "", ']')},
        {"deep object nesting", Nested(100000, '[', "{}", ']')},
        {"deep nesting inside the record", "{\"SaveState\":" + Nested(100000, '[', "", ']') + "}"},
        {"invalid UTF-8 in a string", "{\"SaveState\":[{\"Prefab\":\"R\xffpe\"}]}"},
        {"invalid UTF-8 in a member name", "{\"Save\xc3State\":[]}"},
        {"overlong UTF-8", "{\"SaveState\":[{\"Prefab\":\"\xc0\xaf\"}]}"},
        {"lone surrogate escape", R"({"SaveState":[{"Prefab":"\ud800"}]})"},
        {"NUL byte inside", std::string("{\"SaveState\":[]\0}", 17)},
        {"text after the record", GoodGameState + "{}"},
    };
    // Each case overwrites the same file. EXPECT rather than ASSERT lets the remaining cases run
    // after a failure.
    for (const DamagedCase& c : cases) {
        WriteFile(temp / "gameState", c.Text);
        EXPECT_EQ(gameState.Load(), std::nullopt) << c.What;
    }
}

// ---- commonPlayerData -----------------------------------------------------------------------

const std::string GoodProgress = R"({"Level":5,"coins":120})";

TEST_F(DamagedRecordsTest, AGoodCommonPlayerDataReads) {
    WriteFile(temp / "commonPlayerData", GoodProgress);
    // Scene numbers run two ahead of level numbers, so the stored 5 is Level_3.
    EXPECT_EQ(commonPlayerData.Load(), (CommonPlayerData{EScene::Level_3, 120}));
}

TEST_F(DamagedRecordsTest, EveryLevelSceneReadsWithItsCoins) {
    // 3 is Level_1 and 17 is Level_15, the range the game writes (winning 17 stores 8).
    for (int level = 3; level <= 17; ++level) {
        WriteFile(temp / "commonPlayerData",
                  "{\"Level\":" + std::to_string(level) + ",\"coins\":70}");
        // The cast shows that the stored number is the scene's own value, with no translation
        // between them.
        EXPECT_EQ(commonPlayerData.Load(), (CommonPlayerData{static_cast<EScene>(level), 70}))
            << level;
    }
}

TEST_F(DamagedRecordsTest, ADamagedCommonPlayerDataReadsAsNoneAndTheGameStartsFresh) {
    // A level must be a whole number from 3 to 17, so 2 and 18 are refused although they are valid
    // integers. Range has to be checked before narrowing: 4294967299 is 2^32 + 3 and would turn
    // into 3, a valid level, if cut to 32 bits. Coins end at 2147483647, so 2147483648 is the
    // first value too large. The first truncated case keeps 10 characters, {"Level":5, and lacks
    // only the rest of the object.
    const std::vector<DamagedCase> cases = {
        {"empty file", ""},
        {"truncated", GoodProgress.substr(0, 10)},
        {"truncated before the end", GoodProgress.substr(0, GoodProgress.size() - 1)},
        {"not an object", "5"},
        {"level a name", R"({"Level":"Level_3","coins":1})"},
        {"level a fraction", R"({"Level":3.5,"coins":1})"},
        {"coins a string", R"({"Level":3,"coins":"120"})"},
        {"coins true", R"({"Level":3,"coins":true})"},
        {"coins null", R"({"Level":3,"coins":null})"},
        {"coins past 32 bits", R"({"Level":3,"coins":2147483648})"},
        {"coins below 32 bits", R"({"Level":3,"coins":-2147483649})"},
        {"coins huge", R"({"Level":3,"coins":1e400})"},
        {"coins beyond 64 bits", R"({"Level":3,"coins":184467440737095516160})"},
        {"level past 32 bits", R"({"Level":4294967299,"coins":0})"},
        {"level past the last level", R"({"Level":18,"coins":500})"},
        {"level far past the last level", R"({"Level":999,"coins":500})"},
        {"level the largest integer", R"({"Level":2147483647,"coins":500})"},
        {"level negative", R"({"Level":-1,"coins":500})"},
        {"level the smallest integer", R"({"Level":-2147483648,"coins":500})"},
        {"level the splash scene", R"({"Level":0,"coins":500})"},
        {"level the main menu", R"({"Level":1,"coins":500})"},
        {"level the loading scene", R"({"Level":2,"coins":500})"},
        {"deep list nesting", Nested(100000, '[', "", ']')},
        {"deep nesting in a member", "{\"coins\":" + Nested(100000, '[', "", ']') + "}"},
        {"invalid UTF-8 in a member name", "{\"Level\":3,\"c\xffins\":1}"},
        {"invalid UTF-8 after the record", GoodProgress + "\xff"},
    };
    for (const DamagedCase& c : cases) {
        WriteFile(temp / "commonPlayerData", c.Text);
        EXPECT_EQ(commonPlayerData.Load(), std::nullopt) << c.What;
        // A service keeps the record it first loaded, so each case needs a new one to make it read
        // the file just written.
        CommonPlayerDataService service(commonPlayerData);
        // The default is Level_1 with 0 coins. Nothing is salvaged, so the 500 coins beside a bad
        // level are lost with it.
        EXPECT_EQ(service.GetData(), CommonPlayerData{}) << c.What;
    }
}

// ---- playerSettings -------------------------------------------------------------------------

const std::string GoodSettings =
    R"({"LanguageIndex":1,"FontSizeIndex":2,"ResolutionIndex":0,"WindowedMode":true,)"
    R"("VolumeValue":0.75})";

TEST_F(DamagedRecordsTest, AGoodPlayerSettingsReads) {
    WriteFile(temp / "playerSettings", GoodSettings);
    // The values follow the order of the members in the text. 0.75 is exact in binary, so
    // comparing the float for equality is sound.
    EXPECT_EQ(playerSettings.Load(), (PlayerSettings{1, 2, 0, true, 0.75f}));
}

TEST_F(DamagedRecordsTest, ADamagedPlayerSettingsReadsAsNone) {
    // Types are strict: 1 is not accepted for true, and an index of 0.5 is refused rather than cut
    // to 0. The two large volumes test different limits, as 1e39 fits a double but not a float,
    // whose largest value is about 3.4e38, while 1e400 fits neither. An empty list is refused too,
    // although it holds nothing of the wrong type.
    const std::vector<DamagedCase> cases = {
        {"empty file", ""},
        {"truncated", GoodSettings.substr(0, GoodSettings.size() / 2)},
        {"truncated before the end", GoodSettings.substr(0, GoodSettings.size() - 1)},
        {"a list", "[]"},
        {"windowed mode a number", R"({"WindowedMode":1})"},
        {"windowed mode a string", R"({"WindowedMode":"true"})"},
        {"index a fraction", R"({"LanguageIndex":0.5})"},
        {"index a string", R"({"FontSizeIndex":"2"})"},
        {"index past 32 bits", R"({"ResolutionIndex":4294967296})"},
        {"volume a string", R"({"VolumeValue":"loud"})"},
        {"volume past the float range", R"({"VolumeValue":1e39})"},
        {"volume huge", R"({"VolumeValue":1e400})"},
        {"volume an object", R"({"VolumeValue":{"x":1}})"},
        {"deep list nesting", Nested(100000, '[', "", ']')},
        {"deep object nesting", "{\"VolumeValue\":" + DeepObject(50000) + "}"},
        {"invalid UTF-8 in a member name", "{\"Volume\xe2\x82Value\":1}"},
        {"invalid UTF-8 alone", "\xfe\xff"},
    };
    // Only the store is checked here; unlike the progress cases, no service is built on top to
    // supply defaults.
    for (const DamagedCase& c : cases) {
        WriteFile(temp / "playerSettings", c.Text);
        EXPECT_EQ(playerSettings.Load(), std::nullopt) << c.What;
    }
}

}  // namespace
}  // namespace game
