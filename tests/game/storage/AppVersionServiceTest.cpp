/*
 * Checks that the version service reports the version it was built with and writes it to the
 * preferences on Initialize, using an in-memory store that counts saves.
 */
#include "game/storage/AppVersionService.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/ApplicationVersion.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"

namespace game {
namespace {

class SaveCountingPrefs : public InMemoryPlayerPrefsManager {
public:
    int Saves = 0;
    // Only counts, without calling the base, so a test can tell setting a value from saving it.
    void Save() override { ++Saves; }
};

TEST(AppVersionServiceTest, InitializeStoresTheBuildVersionAndSaves) {
    SaveCountingPrefs prefs;
    AppVersionService service(prefs);
    service.Initialize();
    EXPECT_EQ(prefs.GetValue<std::string>("AppVersion"), std::string(engine::ApplicationVersion()));
    EXPECT_EQ(prefs.Saves, 1);
    EXPECT_EQ(service.GetVersion().ToString(),
              Version::FromString(engine::ApplicationVersion()).ToString());
}

TEST(AppVersionServiceTest, TheVersionComesFromTheBuildNotFromTheStore) {
    SaveCountingPrefs prefs;
    prefs.SetValue("AppVersion", "0.0.1");
    // The second argument takes the place of the build version. The stored 0.0.1 is neither
    // reported nor kept.
    AppVersionService service(prefs, "2.5.1");
    EXPECT_EQ(service.GetVersion(), Version(2, 5, 1));
    service.Initialize();
    EXPECT_EQ(prefs.GetValue<std::string>("AppVersion"), "2.5.1");
}

}  // namespace
}  // namespace game
