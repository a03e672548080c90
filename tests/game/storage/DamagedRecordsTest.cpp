// Damaged record files as a crash, a full disk or a hand edit leave them: every one reads as no
// record, so the game starts from the default record and the next save replaces the file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// What is printed when a case fails. Text is a std::string, not a C string, because one of the
// cases has a NUL byte in the middle.
struct DamagedCase {
    const char* What;
    std::string Text;
};

// Repeats the brackets around inner: Nested(2, '[', "{}", ']') gives [[{}]].
std::string Nested(std::size_t depth, char open, const std::string& inner, char close) {
    return std::string(depth, open) + inner + std::string(depth, close);
}

// {"a":{"a":...1...}} with depth objects.
std::string DeepObject(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "{\"a\":";
    }
    // Closes as many objects as were opened, so the text is well-formed JSON and its depth is the
    // only thing wrong with it.
    return text + "1" + std::string(depth, '}');
}

// The members are public because the lambdas in SetAsideTest::Stores reach them through a
// DamagedRecordsTest reference, and a derived class may not use protected members through a
// reference to its base.
class DamagedRecordsTest : public ::testing::Test {
public:
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    // These three executors hold the threaded store's jobs until a test runs them, so nothing
    // happens on another thread and the order of work is fixed.
    ManualExecutor<std::string> strings;
    ManualExecutor<DataPoolPtr> pools;
    ManualExecutor<> files;
    ThreadedLocalStorageDao<GameState> gameState{strings, pools, files, folder, "gameState"};
    LocalStorageDao<CommonPlayerData> commonPlayerData{folder, "commonPlayerData"};
    LocalStorageDao<PlayerSettings> playerSettings{folder, "playerSettings"};

    /// Runs the threaded store's pending jobs until its save is on disk.
    void RunSaveJobs() {
        // Runs one job at a time and starts again with the first executor, because a finished job
        // may queue the next step on another one. The loop ends when none of the three has
        // anything left.
        while (strings.RunNext() || pools.RunNext() || files.RunNext()) {
        }
    }
};

// ---- gameState ------------------------------------------------------------------------------

const std::string GoodGameState =
    R"({"SaveState":[{"Prefab":"Rope","Timer":{"Minutes":1,"Seconds":5},)"
    R"("Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"}]})";

// The truncated cases below are cut from this same text, so this test shows that the text itself
// reads and that the cut is what makes them fail.
TEST_F(DamagedRecordsTest, AGoodGameStateReads) {
    WriteFile(temp / "gameState", GoodGameState);
    const std::optional<GameState> state = gameState.Load();
    ASSERT_TRUE(state.has_value());
    ASSERT_EQ(state->SaveState.size(), 1u);
    EXPECT_EQ(state->SaveState[0].Prefab, "Rope");
    EXPECT_EQ(state->SaveState[0].Uid, Uid(12));
}

TEST_F(DamagedRecordsTest, ADamagedGameStateReadsAsNone) {
    // Each entry has one kind of damage. 4294967296 is 2^32, which would turn into 0 if cut to 32
    // bits, and 1e400 is too large for a double. The nesting cases are 100000 levels deep, enough
    // to exhaust the stack of a reader that recursed without a limit. The NUL case gives its
    // length, 17, explicitly, because the string would otherwise end at the NUL and lose the
    // closing brace.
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
    for (const DamagedCase& c : cases) {
        // Loading moves a damaged file aside, so each case writes a new file under the record's
        // name.
        WriteFile(temp / "gameState", c.Text);
        EXPECT_EQ(gameState.Load(), std::nullopt) << c.What;
    }
}

// ---- commonPlayerData -----------------------------------------------------------------------

const std::string GoodProgress = R"({"Level":5,"coins":120})";

TEST_F(DamagedRecordsTest, AGoodCommonPlayerDataReads) {
    WriteFile(temp / "commonPlayerData", GoodProgress);
    // The stored 5 is Level_3, because the numbering of levels starts at 3.
    EXPECT_EQ(commonPlayerData.Load(), (CommonPlayerData{EScene::Level_3, 120}));
}

TEST_F(DamagedRecordsTest, EveryLevelSceneReadsWithItsCoins) {
    // 3 is Level_1 and 17 is Level_15, the range the game writes (winning 17 stores 8).
    for (int level = 3; level <= 17; ++level) {
        WriteFile(temp / "commonPlayerData",
                  "{\"Level\":" + std::to_string(level) + ",\"coins\":70}");
        EXPECT_EQ(commonPlayerData.Load(), (CommonPlayerData{static_cast<EScene>(level), 70}))
            << level;
    }
}

TEST_F(DamagedRecordsTest, ADamagedCommonPlayerDataReadsAsNoneAndTheGameStartsFresh) {
    // Several numbers are chosen so that careless narrowing would give a believable record:
    // 4294967299 is 2^32 + 3 and would become 3, which is Level_1, while 2147483648 and
    // -2147483649 each lie one step outside the 32-bit range. Levels 0, 1 and 2 are real scenes
    // but not playable levels, so they are refused like 18. The first truncated case keeps
    // {"Level":5, a complete member without the end of its object.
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
        // The Load above has already moved the damaged file away, so this service finds no record
        // and must start from the default one.
        CommonPlayerDataService service(commonPlayerData);
        EXPECT_EQ(service.GetData(), CommonPlayerData{}) << c.What;
    }
}

// ---- playerSettings -------------------------------------------------------------------------

const std::string GoodSettings =
    R"({"LanguageIndex":1,"FontSizeIndex":2,"ResolutionIndex":0,"WindowedMode":true,)"
    R"("VolumeValue":0.75})";

TEST_F(DamagedRecordsTest, AGoodPlayerSettingsReads) {
    WriteFile(temp / "playerSettings", GoodSettings);
    // The values differ from field to field where they can, so a mix-up between the three indexes
    // would show. 0.75 is exact as a float and can be compared directly.
    EXPECT_EQ(playerSettings.Load(), (PlayerSettings{1, 2, 0, true, 0.75f}));
}

TEST_F(DamagedRecordsTest, ADamagedPlayerSettingsReadsAsNone) {
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range has to be
    // checked against the field's own type. A windowed mode of 1 is refused too: numbers are not
    // taken as booleans. The cut member name holds two bytes of a three-byte UTF-8 sequence.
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
    for (const DamagedCase& c : cases) {
        WriteFile(temp / "playerSettings", c.Text);
        EXPECT_EQ(playerSettings.Load(), std::nullopt) << c.What;
    }
}

// ---- Set aside, not lost ----------------------------------------------------------------------

// One store of each kind, seen through what the tests need: its file, a load and a save.
struct StoreCase {
    // Serves both as the file name under the scratch folder and as the label in failure messages.
    const char* Name;
    std::string Damaged;  // bytes a crash or an edit left
    // Reduces the result to a yes or no, since the three stores return different record types and
    // could not otherwise share one loop.
    std::function<bool(DamagedRecordsTest&)> LoadsSomething;
    // Must return with the record already on disk, so that the checks can look at the file
    // straight away.
    std::function<void(DamagedRecordsTest&)> Save;
};

class SetAsideTest : public DamagedRecordsTest {
protected:
    // The lambdas take the fixture as a parameter instead of capturing it, which is what allows
    // this function to be static. The damaged texts are all cut short; the first one lacks nothing
    // but its closing brace.
    static std::vector<StoreCase> Stores() {
        return {
            {"commonPlayerData", R"({"Level":9,"coins":3000)",
             [](DamagedRecordsTest& t) { return t.commonPlayerData.Load().has_value(); },
             [](DamagedRecordsTest& t) {
                 t.commonPlayerData.Save(CommonPlayerData{EScene::Level_3, 1});
             }},
            {"playerSettings", GoodSettings.substr(0, 20),
             [](DamagedRecordsTest& t) { return t.playerSettings.Load().has_value(); },
             [](DamagedRecordsTest& t) { t.playerSettings.Save(PlayerSettings{}); }},
            {"gameState", GoodGameState.substr(0, 30),
             [](DamagedRecordsTest& t) { return t.gameState.Load().has_value(); },
             [](DamagedRecordsTest& t) {
                 t.gameState.Save(GameState{});
                 // Save only queues work in the threaded store; without running the jobs there
                 // would be no file to check.
                 t.RunSaveJobs();
             }},
        };
    }

    // Builds the name that a damaged file is moved to: Aside("gameState", 2) is
    // gameState.damaged-2 in the scratch folder.
    std::filesystem::path Aside(const std::string& name, int n = 1) const {
        return temp / (name + ".damaged-" + std::to_string(n));
    }

    engine::LogCapture log;
    // A separate folder for the target of the planted links, so a write that followed a link would
    // show up outside the data folder. It is declared before the path built from it.
    TempFolder elsewhere;
    const std::filesystem::path outside = elsewhere / "victim";
};

TEST_F(SetAsideTest, ADamagedRecordIsKeptUnderANumberedNameWithOneWarning) {
    for (const StoreCase& store : Stores()) {
        // One log serves the whole loop, so it is emptied to make the count of one warning apply
        // to this store alone.
        log.Clear();
        WriteFile(temp / store.Name, store.Damaged);
        EXPECT_FALSE(store.LoadsSomething(*this)) << store.Name;
        // The file is moved, not copied: the record's own name must be free again after the load.
        EXPECT_FALSE(std::filesystem::exists(temp / store.Name)) << store.Name;
        EXPECT_EQ(ReadFile(Aside(store.Name)), store.Damaged) << store.Name;
        EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1u) << store.Name;
        EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, (temp / store.Name).string()))
            << store.Name;
        // A second damaged file does not push the first one out.
        WriteFile(temp / store.Name, store.Damaged + "x");
        // The extra "x" makes the two damaged files differ, so the checks can tell that number 1
        // kept its bytes and the newcomer took number 2.
        EXPECT_FALSE(store.LoadsSomething(*this)) << store.Name;
        EXPECT_EQ(ReadFile(Aside(store.Name)), store.Damaged) << store.Name;
        EXPECT_EQ(ReadFile(Aside(store.Name, 2)), store.Damaged + "x") << store.Name;
    }
}

TEST_F(SetAsideTest, ARecordThatIsNotIntactIsSetAsideToo) {
    // This text is valid JSON with the right types; only the level is out of range. It shows that
    // a record refused for its content is kept in the same way as one that cannot be parsed.
    WriteFile(temp / "commonPlayerData", R"({"Level":999,"coins":500})");
    EXPECT_EQ(commonPlayerData.Load(), std::nullopt);
    EXPECT_EQ(ReadFile(Aside("commonPlayerData")), R"({"Level":999,"coins":500})");
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1u);
}

TEST_F(SetAsideTest, AFolderLinkOrFifoAtARecordIsSetAsideAndTheNextSaveWritesAFile) {
    // Three things other than a regular file that can sit at a record's name. The folder is not
    // empty, so a plain rename of a file or a simple directory removal could not get rid of it.
    // Opening a FIFO for reading normally waits for a writer, so a store that simply opened it
    // would hang the test.
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
        planted = {
            {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "inner"); }},
            {"a link", [this](const auto& p) { std::filesystem::create_symlink(outside, p); }},
            {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        };
    for (const StoreCase& store : Stores()) {
        for (const auto& [what, plant] : planted) {
            // The link's target holds a good progress record. If the commonPlayerData store
            // followed the link, its load would succeed, so the empty result below shows that it
            // did not.
            WriteFile(outside, GoodProgress);
            plant(temp / store.Name);
            log.Clear();
            EXPECT_FALSE(store.LoadsSomething(*this)) << store.Name << ", " << what;
            EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1u) << store.Name << ", " << what;
            // symlink_status looks at the entry itself. A plain exists would follow a link that
            // was set aside and report on its target instead.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Aside(store.Name))))
                << store.Name << ", " << what;
            store.Save(*this);
            // Looks at the entry itself again: a link to a regular file would pass a check that
            // followed it, although the save had not made a file of its own.
            EXPECT_TRUE(std::filesystem::is_regular_file(
                std::filesystem::symlink_status(temp / store.Name)))
                << store.Name << ", " << what;
            // Unchanged bytes show that the save did not write through the planted link.
            EXPECT_EQ(ReadFile(outside), GoodProgress) << store.Name << ", " << what;
            EXPECT_TRUE(store.LoadsSomething(*this)) << store.Name << ", " << what;
            // Clears this round's leftovers so that the next planted item can be created and is
            // again numbered 1. Removing a name that does not exist is no error, so one list does
            // for the three stores.
            for (const std::string& left :
                 {store.Name + std::string(".damaged-1"), std::string(store.Name),
                  store.Name + std::string(".old")}) {
                std::filesystem::remove_all(temp / left);
            }
        }
    }
}

TEST_F(SetAsideTest, ALinkAtATemporaryFileNeverReceivesTheRecord) {
    // The plain stores write "<name>.tmp", the threaded one "<name>.new".
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"commonPlayerData.tmp",
         [this] {
             commonPlayerData.Save(CommonPlayerData{EScene::Level_3, 7});
         }},
        {"playerSettings.tmp", [this] { playerSettings.Save(PlayerSettings{}); }},
        {"gameState.new",
         [this] {
             gameState.Save(GameState{});
             // The threaded store touches its companion file in these jobs, so the link would go
             // untested without them.
             RunSaveJobs();
         }},
    };
    for (const auto& [companion, save] : cases) {
        WriteFile(outside, "outside");
        std::filesystem::create_symlink(outside, temp / companion);
        log.Clear();
        save();
        // A save that opened the companion name in the ordinary way would follow the link and
        // overwrite this text.
        EXPECT_EQ(ReadFile(outside), "outside") << companion;
        EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u) << companion;
        // The link itself is moved aside, still a link, which frees the name for a real temporary
        // file.
        EXPECT_TRUE(std::filesystem::is_symlink(temp / (companion + ".damaged-1"))) << companion;
    }
    // Keeping clear of the links must not cost the save: the records written in the loop have to
    // be readable afterwards.
    EXPECT_EQ(commonPlayerData.Load(), (CommonPlayerData{EScene::Level_3, 7}));
    EXPECT_TRUE(gameState.Load().has_value());
}

TEST_F(SetAsideTest, AFolderAtTheOldOrNewCompanionIsSetAsideAndSavesGoOn) {
    for (const char* companion : {"gameState.old", "gameState.new"}) {
        // Puts a good main record on disk first, so that the load below has something to find in
        // spite of the folder beside it.
        gameState.Save(GameState{});
        RunSaveJobs();
        // The inner folder makes the companion non-empty, so it cannot be cleared by a simple
        // directory removal and has to be moved aside whole.
        std::filesystem::create_directories(temp / companion / "inner");
        log.Clear();
        EXPECT_TRUE(gameState.Load().has_value()) << companion;
        // The intact main record still loads, and the one warning concerns the companion.
        EXPECT_EQ(log.Count(engine::ELogLevel::Warning), 1u) << companion;
        EXPECT_TRUE(std::filesystem::is_directory(temp / (std::string(companion) + ".damaged-1")))
            << companion;
        gameState.Save(GameState{});
        RunSaveJobs();
        // No error shows that the load freed the companion's name and that the next save could go
        // through its normal steps.
        EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u) << companion;
        EXPECT_TRUE(gameState.Load().has_value()) << companion;
    }
}

}  // namespace
}  // namespace game
