// When the game's preferences reach the disk without anyone calling Save: a second after a change
// on the frame clock, at the end of a scene change, and when the game ends (also by a signal).
// The game sets the audio switches when its project scope starts; nothing saves them but this.
// Saves during play run on a background job; the one at the end waits for the disk.

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "engine/core/QuitSignal.h"
#include "engine/storage/PreferenceStore.h"
#include "game/screens/loading/SignalGameInit.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "kit/signals/SignalBus.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

class PreferenceSavingTest : public ::testing::Test {
protected:
    /// The key's integer as a second connection reads it from the file; nothing when missing.
    std::optional<std::int32_t> OnDisk(const std::string& key) {
        game.Host.Preferences().WaitForSave();  // a save started runs on a background job
        engine::PreferenceStore reader(data.Path() / engine::PreferenceStore::FileName);
        return reader.HasKey(key) ? std::optional<std::int32_t>(reader.GetInt(key)) : std::nullopt;
    }
    game::IPlayerPrefsManager& Prefs() {
        return game.Host.Project().Resolve<game::IPlayerPrefsManager>();
    }

    ScratchData data{"prefs-saving"};
    Game game{HeadlessOptions(data.Path(), "Level_1")};
};

TEST_F(PreferenceSavingTest, WhatTheGameSetsAtStartIsOnDiskWithinASecondOfFrameTime) {
    ASSERT_TRUE(Prefs().HasKey("musicon"));
    game.Frames(30);  // half a second: still gathering changes
    EXPECT_EQ(OnDisk("musicon"), std::nullopt);
    game.Frames(32);
    // Nothing waits in memory any more: the save has started.
    EXPECT_FALSE(game.Host.Preferences().HasPendingChanges());
    EXPECT_EQ(OnDisk("musicon"), 1);
    EXPECT_EQ(OnDisk("soundfxon"), 1);
}

TEST_F(PreferenceSavingTest, ALaterChangeIsOnDiskASecondAfterIt) {
    game.Frames(62);
    Prefs().SetValue<int>("probe", 7);
    game.Frames(30);
    EXPECT_EQ(OnDisk("probe"), std::nullopt);
    game.Frames(32);
    EXPECT_EQ(OnDisk("probe"), 7);
}

TEST_F(PreferenceSavingTest, TheEndOfASceneChangeSavesAtOnce) {
    Prefs().SetValue<int>("probe", 3);
    game.Host.Project().Resolve<kit::signals::SignalBus>().Fire(game::SignalGameInit{});
    EXPECT_EQ(OnDisk("probe"), 3);
    EXPECT_EQ(OnDisk("musicon"), 1);
}

TEST_F(PreferenceSavingTest, FinishingTheRunSavesWhatIsPending) {
    Prefs().SetValue<int>("probe", 5);
    game.Host.Finish();
    EXPECT_EQ(OnDisk("probe"), 5);
    EXPECT_EQ(OnDisk("musicon"), 1);
}

class QuitSignalRunTest : public PreferenceSavingTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { engine::QuitSignal::Uninstall(); }
};

TEST_P(QuitSignalRunTest, ASignalEndsAnEndlessRunBeforeItsNextFrame) {
    engine::QuitSignal::Install();
    game.Frames(10);
    ASSERT_EQ(std::raise(GetParam()), 0);
    const std::int64_t before = game.Host.Loop().Clock().FrameCount;
    game.Host.Run(-1);
    EXPECT_EQ(game.Host.Loop().Clock().FrameCount, before);
    EXPECT_TRUE(game.Host.QuitRequested());
    game.Host.Finish();
    EXPECT_EQ(OnDisk("musicon"), 1);
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, QuitSignalRunTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace app::testing
