/*
 * Checks how one record is kept as one JSON file in the data folder: its path, its exact text, and
 * what loading and removing do. The tests compare file contents byte for byte, because files
 * already on disk must stay readable. Loading answers with nothing when the file is missing or
 * cannot be parsed, so callers need no exception handling for those cases.
 */
#include "game/storage/LocalStorageDao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/PlayerSettings.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

class LocalStorageDaoTest : public ::testing::Test {
protected:
    // The folder is built from this path and both stores from the folder, so the order of these
    // members matters.
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    LocalStorageDao<CommonPlayerData> progress{folder, "commonPlayerData"};
    LocalStorageDao<PlayerSettings> settings{folder, "playerSettings"};
};

TEST_F(LocalStorageDaoTest, ThePathIsTheFolderTextFollowedDirectlyByTheName) {
    // The name is appended as plain text; this matches the joined path below only because PathText
    // ends with a separator.
    EXPECT_EQ(progress.FilePath().string(), folder.PathText() + "commonPlayerData");
    EXPECT_EQ(progress.FilePath(), temp.Path() / "commonPlayerData");
}

TEST_F(LocalStorageDaoTest, WritesThePlainRecordFormExactly) {
    progress.Save(CommonPlayerData{});
    EXPECT_EQ(ReadFile(temp / "commonPlayerData"), R"({"Level":3,"coins":0})");
    // The level is written as the enum's number, which is not the number in its name: Level_15 is
    // stored as 17, and Level_1, the default, as 3.
    progress.Save(CommonPlayerData{EScene::Level_15, 250});
    EXPECT_EQ(ReadFile(temp / "commonPlayerData"), R"({"Level":17,"coins":250})");

    settings.Save(PlayerSettings{});
    EXPECT_EQ(ReadFile(temp / "playerSettings"),
              R"({"LanguageIndex":0,"FontSizeIndex":0,"ResolutionIndex":0,)"
              R"("WindowedMode":false,"VolumeValue":0.0})");
    // A float is written in a short form, 0.8 rather than the digits of its nearest binary value,
    // and must still read back as the same float.
    settings.Save(PlayerSettings{2, 1, 3, true, 0.8f});
    EXPECT_EQ(ReadFile(temp / "playerSettings"),
              R"({"LanguageIndex":2,"FontSizeIndex":1,"ResolutionIndex":3,)"
              R"("WindowedMode":true,"VolumeValue":0.8})");
    EXPECT_EQ(settings.Load(), (PlayerSettings{2, 1, 3, true, 0.8f}));
}

TEST_F(LocalStorageDaoTest, ASaveReplacesTheFileThroughATemporaryFileBesideIt) {
    // The old file is over 300 characters long, so any part of it left behind the short new record
    // would show.
    WriteFile(temp / "commonPlayerData", std::string(300, ' ') + R"({"Level":4,"coins":1})");
    progress.Save(CommonPlayerData{EScene::Level_2, 7});
    EXPECT_EQ(ReadFile(temp / "commonPlayerData"), R"({"Level":4,"coins":7})");
    EXPECT_FALSE(std::filesystem::exists(temp / "commonPlayerData.tmp"));
}

TEST_F(LocalStorageDaoTest, ASaveCreatesAMissingFolder) {
    // Neither "new" nor "data" exists yet, so the save has to create both levels.
    engine::DataFolder fresh(temp / "new" / "data", engine::RealFileSystem::Shared());
    LocalStorageDao<CommonPlayerData> dao(fresh, "commonPlayerData");
    dao.Save(CommonPlayerData{EScene::Level_3, 1});
    EXPECT_EQ(dao.Load(), (CommonPlayerData{EScene::Level_3, 1}));
}

TEST_F(LocalStorageDaoTest, LoadGivesNothingForAMissingOrUnreadableFile) {
    EXPECT_EQ(progress.Load(), std::nullopt);
    struct Case {
        const char* text;
        std::optional<CommonPlayerData> expected;
    };
    // Member order and unknown members do not matter, and a missing member keeps its default. Text
    // that is cut off or holds the wrong type rejects the whole record, so the valid coins beside
    // "five" are not returned.
    const Case cases[] = {
        {R"({"Level":5,"coins":9})", CommonPlayerData{EScene::Level_3, 9}},
        {R"({"coins":9,"Level":5,"extra":[1]})", CommonPlayerData{EScene::Level_3, 9}},
        {R"({"coins":4})", CommonPlayerData{EScene::Level_1, 4}},  // missing: the new value
        {R"({"Level":5,"coins":)", std::nullopt},
        {R"({"Level":"five","coins":1})", std::nullopt},
        {"", std::nullopt},
    };
    // The same store object reads each rewritten file, so a load that remembered an earlier result
    // would fail here.
    for (const Case& c : cases) {
        WriteFile(temp / "commonPlayerData", c.text);
        EXPECT_EQ(progress.Load(), c.expected) << c.text;
    }
}

TEST_F(LocalStorageDaoTest, RemoveDeletesTheFile) {
    progress.Save(CommonPlayerData{});
    progress.Remove();
    EXPECT_FALSE(std::filesystem::exists(temp / "commonPlayerData"));
    EXPECT_EQ(progress.Load(), std::nullopt);
    progress.Remove();  // nothing there: nothing happens
}

}  // namespace
}  // namespace game
