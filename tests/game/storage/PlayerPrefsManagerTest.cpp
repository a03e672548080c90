/*
 * Compares two preference managers that share an interface but treat types and missing keys
 * differently. The persistent one maps int, bool, float and string onto the slots of a store and
 * rejects other types; the in-memory one keeps a value of any type tested here as it is. Reading a
 * missing key without a default throws in the first and gives an empty value in the second. Writes
 * to the persistent one reach the file only through Save. The last test fixes the key texts made
 * from the enum.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"
#include "game/storage/PersistancePlayerPrefsManager.h"
#include "game/storage/PlayerPrefsKeys.h"
#include "game/storage/Version.h"
#include "tests/game/storage/StorageFixtures.h"

namespace game {
namespace {

using testing::TempFolder;

// A type the store has no slot for, used to try both managers with an enum.
enum class ESwitch { Off, On };

/// The message of the std::invalid_argument that action throws; fails the test otherwise.
template <typename F>
std::string ArgumentError(F action) {
    try {
        // An exception of another type is not caught here and fails the test through the
        // framework.
        action();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // Records the failure and carries on; the fatal assertion macros cannot be used in a function
    // that returns a value.
    ADD_FAILURE() << "no std::invalid_argument was thrown";
    return {};
}

class PersistancePrefsTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared before the manager, which refers to it, so that the manager is destroyed first.
    std::unique_ptr<engine::PreferenceStore> store =
        std::make_unique<engine::PreferenceStore>(folder / "prefs.sqlite3");
    std::unique_ptr<PersistancePlayerPrefsManager> prefs =
        std::make_unique<PersistancePlayerPrefsManager>(*store);

    void Reopen() {
        // The manager goes first because it refers to the store about to be replaced. The
        // assignment below then opens the new store before it destroys the old one.
        prefs.reset();
        store = std::make_unique<engine::PreferenceStore>(folder / "prefs.sqlite3");
        prefs = std::make_unique<PersistancePlayerPrefsManager>(*store);
    }
};

TEST_F(PersistancePrefsTest, EachSupportedTypeGoesToItsSlot) {
    prefs->SetValue("i", 42);
    prefs->SetValue("b", true);
    prefs->SetValue("f", 0.25f);
    prefs->SetValue<std::string>("s", "text");

    EXPECT_EQ(store->KindOf("i"), engine::EPreferenceKind::Int);
    EXPECT_EQ(store->GetInt("i"), 42);
    // There is no slot kind for bool; true is kept as the integer 1.
    EXPECT_EQ(store->KindOf("b"), engine::EPreferenceKind::Int);
    EXPECT_EQ(store->GetInt("b"), 1);
    EXPECT_EQ(store->KindOf("f"), engine::EPreferenceKind::Float);
    EXPECT_EQ(store->GetFloat("f"), 0.25f);
    EXPECT_EQ(store->KindOf("s"), engine::EPreferenceKind::String);
    EXPECT_EQ(store->GetString("s"), "text");

    EXPECT_EQ(prefs->GetValue<int>("i"), 42);
    EXPECT_TRUE(prefs->GetValue<bool>("b"));
    EXPECT_EQ(prefs->GetValue<float>("f"), 0.25f);
    EXPECT_EQ(prefs->GetValue<std::string>("s"), "text");
}

TEST_F(PersistancePrefsTest, BoolIsTrueExactlyWhenTheIntegerIsOne) {
    struct Case {
        std::int32_t stored;
        bool expected;
    };
    // This is stricter than the C++ conversion, by which 2 and -1 would count as true.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store->SetInt("flag", c.stored);
        EXPECT_EQ(prefs->GetValue<bool>("flag"), c.expected) << "stored " << c.stored;
    }
    // Starting from 0 means the true read below can only come from SetValue.
    store->SetInt("flag", 0);
    prefs->SetValue("flag", true);
    EXPECT_TRUE(prefs->GetValue<bool>("flag"));
    prefs->SetValue("flag", false);
    // The default of 7 would come back if the key were missing, so 0 proves that false was really
    // written.
    EXPECT_EQ(store->GetInt("flag", 7), 0);
    EXPECT_FALSE(prefs->GetValue<bool>("flag"));
}

TEST_F(PersistancePrefsTest, ErrorTextsNameTheTypeAndTheKey) {
    EXPECT_EQ(ArgumentError([&] { prefs->GetValue<std::string>("GeoLoc"); }),
              "PlayerPrefs does not contain key GeoLoc");
    // A long is refused rather than narrowed to the int slot, even when its value would fit.
    EXPECT_EQ(ArgumentError([&] { prefs->SetValue<long>("k", 5L); }),
              "Cannot store value with type + long to PlayerPrefs");
    EXPECT_EQ(ArgumentError([&] { prefs->SetValue("k", ESwitch::On); }),
              "Cannot store value with type + ESwitch to PlayerPrefs");
    EXPECT_EQ(ArgumentError([&] { prefs->SetValue("k", Version(1, 2, 3)); }),
              "Cannot store value with type + Version to PlayerPrefs");
    EXPECT_FALSE(prefs->HasKey("k"));  // a rejected write changes nothing

    prefs->SetValue("k", 3);
    // The key exists now, so the error is about the requested type, not about a missing key.
    EXPECT_EQ(ArgumentError([&] { prefs->GetValue<double>("k"); }),
              "Cannot get value with type + double by key k from PlayerPrefs");
    // The missing-key check comes before the type check.
    EXPECT_EQ(ArgumentError([&] { prefs->GetValue<double>("absent"); }),
              "PlayerPrefs does not contain key absent");
}

TEST_F(PersistancePrefsTest, DefaultIsReturnedOnlyWhileTheKeyIsMissing) {
    EXPECT_TRUE(prefs->GetValue(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn), true));
    EXPECT_FALSE(prefs->HasKey("musicon"));  // reading a default creates nothing

    // With the key missing, the default is returned before the type is looked at, so even an
    // unsupported type works.
    EXPECT_EQ(prefs->GetValue<long>("n", 5L), 5L);
    prefs->SetValue("n", 9);
    // Once the key exists the default no longer helps, and the same call fails on its type.
    EXPECT_EQ(ArgumentError([&] { prefs->GetValue<long>("n", 5L); }),
              "Cannot get value with type + long by key n from PlayerPrefs");
    EXPECT_EQ(prefs->GetValue("n", 1), 9);
    EXPECT_EQ(prefs->GetValue("name", "none"), "none");
}

TEST_F(PersistancePrefsTest, ReadingAnotherSlotKindIsACallerError) {
    prefs->SetValue<std::string>("s", "text");
    // Here int is a supported type but the slot holds a string, so the read fails instead of
    // converting or returning 0.
    EXPECT_EQ(ArgumentError([&] { prefs->GetValue<int>("s"); }),
              "PlayerPrefs key s holds a string, which cannot be read as int; read it with the "
              "type it was written with");
}

TEST_F(PersistancePrefsTest, DeleteKeyAndDeleteAllReachEveryKey) {
    prefs->SetValue("musicon", true);
    prefs->SetValue<std::string>("GeoLoc", "{}");
    prefs->DeleteKey("musicon");
    // Deleting a key that was never written is allowed and must not throw.
    prefs->DeleteKey("never-written");
    EXPECT_FALSE(prefs->HasKey("musicon"));
    EXPECT_TRUE(prefs->HasKey("GeoLoc"));
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("GeoLoc"));
}

TEST_F(PersistancePrefsTest, SaveMakesWritesSurviveAReopen) {
    prefs->SetValue("soundfxon", false);
    prefs->SetValue("unsaved", 1);
    EXPECT_TRUE(store->HasPendingChanges());  // writing never saves by itself
    prefs->Save();
    // Written after the save and never saved itself, so it must be gone after the reopen, while
    // both earlier writes survive.
    prefs->SetValue("later", 2);
    Reopen();
    EXPECT_TRUE(prefs->HasKey("soundfxon"));
    EXPECT_FALSE(prefs->GetValue<bool>("soundfxon"));
    EXPECT_TRUE(prefs->HasKey("unsaved"));
    EXPECT_FALSE(prefs->HasKey("later"));
}

TEST(InMemoryPrefsTest, ValuesKeepTheirOwnType) {
    InMemoryPlayerPrefsManager prefs;
    prefs.SetValue("n", 64L);
    // An enum and a Version are accepted here, though the persistent manager refuses both.
    prefs.SetValue("mode", ESwitch::On);
    prefs.SetValue("v", Version(1, 4, 0));
    prefs.SetValue("s", "text");
    EXPECT_EQ(prefs.GetValue<long>("n"), 64L);
    EXPECT_EQ(prefs.GetValue<ESwitch>("mode"), ESwitch::On);
    EXPECT_EQ(prefs.GetValue<Version>("v"), Version(1, 4, 0));
    EXPECT_EQ(prefs.GetValue<std::string>("s"), "text");
    // The stored type must match exactly: 64 would fit an int, but the read still fails.
    EXPECT_EQ(ArgumentError([&] { prefs.GetValue<int>("n"); }),
              "Preference n holds a long, not a int; read it with the type it was written with");
}

TEST(InMemoryPrefsTest, MissingKeysReadAsEmptyValuesOrTheDefault) {
    InMemoryPlayerPrefsManager prefs;
    // No exception here, unlike the persistent manager: a missing key gives the type's empty
    // value.
    EXPECT_EQ(prefs.GetValue<int>("a"), 0);
    EXPECT_FALSE(prefs.GetValue<bool>("a"));
    EXPECT_EQ(prefs.GetValue<std::string>("a"), "");
    EXPECT_TRUE(prefs.GetValue("a", true));
    EXPECT_FALSE(prefs.HasKey("a"));

    prefs.SetValue("a", false);
    // A stored false must win over the default of true; only a missing key brings the default in.
    EXPECT_FALSE(prefs.GetValue("a", true));
    prefs.SetValue("b", 2);
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    prefs.Save();  // nothing to write, nothing changes
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(PlayerPrefsKeysTest, KeysAreTheMemberNamesLowerCased) {
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::MusicOn), "musicon");
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::SoundFxOn), "soundfxon");
    EXPECT_EQ(PlayerPrefsKeysExtension::Value(PlayerPrefsKeys::VibrationOn), "vibrationon");
    // A number without a key text is rejected rather than turned into some made-up key.
    EXPECT_THROW(PlayerPrefsKeysExtension::Value(static_cast<PlayerPrefsKeys>(7)),
                 std::invalid_argument);
}

}  // namespace
}  // namespace game
