/*
 * Covers the player's saved settings and the asset that holds the defaults. The service passes
 * saves and reads straight to the JSON store and keeps no copy, so a change to the file shows at
 * the next read. The two sources treat problems differently: missing saved settings read as
 * nothing, whereas a missing or malformed asset throws.
 */
#include "game/storage/PlayerSettingsService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/PlayerSettingsBase.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::TempFolder;
using testing::WriteFile;

class PlayerSettingsServiceTest : public ::testing::Test {
protected:
    TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    // The service works through this object, so it has to be declared before it.
    LocalStorageDao<PlayerSettings> dao{folder, "playerSettings"};
    PlayerSettingsService service{dao};
};

TEST_F(PlayerSettingsServiceTest, NothingIsReadWhileNoSettingsAreStored) {
    EXPECT_EQ(service.PlayerSettings(), std::nullopt);
}

TEST_F(PlayerSettingsServiceTest, SavedSettingsAreReadBack) {
    const PlayerSettings chosen{1, 2, 0, true, 0.5f};
    service.SaveSettings(chosen);
    EXPECT_EQ(service.PlayerSettings(), chosen);
    // A second service over the same store finds the settings, so they do not live in the first
    // one.
    EXPECT_EQ(PlayerSettingsService(dao).PlayerSettings(), chosen);
}

TEST_F(PlayerSettingsServiceTest, EveryReadGoesToTheStore) {
    service.SaveSettings(PlayerSettings{});
    // Changes the file behind the service's back. Members left out of the text take their
    // defaults, not the values saved before.
    WriteFile(temp / "playerSettings", R"({"LanguageIndex":4})");
    EXPECT_EQ(service.PlayerSettings(), (PlayerSettings{4, 0, 0, false, 0.0f}));
}

TEST(PlayerSettingsBaseTest, TheAssetHoldsTheDefaults) {
    // LanguageIndex and ResolutionIndex are left out and come out as 0. The second argument is the
    // name used in error messages.
    const PlayerSettingsBase asset = PlayerSettingsBase::FromJson(
        R"({"FontSizeIndex":1,"WindowedMode":true,"VolumeValue":0.8})", "test asset");
    EXPECT_EQ(asset.DefaultSettings(), (PlayerSettings{0, 1, 0, true, 0.8f}));
    EXPECT_EQ(
        PlayerSettingsBase(PlayerSettings{3, 0, 0, false, 1.0f}).DefaultSettings().LanguageIndex,
        3);
}

TEST(PlayerSettingsBaseTest, ABadOrMissingAssetIsReportedWithItsName) {
    // The exception is caught by hand because its message is checked too: it must name both the
    // asset and the offending member.
    try {
        PlayerSettingsBase::FromJson(R"({"VolumeValue":"loud"})", "Settings.json");
        ADD_FAILURE() << "accepted a bad asset";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Settings.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("VolumeValue"), std::string::npos);
    }
    TempFolder temp;
    // A file that does not exist is reported as the same exception type as bad content, so callers
    // handle one kind of error.
    EXPECT_THROW(PlayerSettingsBase::FromFile(engine::RealFileSystem::Shared(), temp / "none.json"),
                 std::invalid_argument);
    WriteFile(temp / "defaults.json", R"({"ResolutionIndex":2})");
    EXPECT_EQ(PlayerSettingsBase::FromFile(engine::RealFileSystem::Shared(), temp / "defaults.json")
                  .DefaultSettings()
                  .ResolutionIndex,
              2);
}

}  // namespace
}  // namespace game
