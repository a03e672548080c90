// The full-screen choice that the settings pop-up and the window's keys share.

#include <gtest/gtest.h>

#include <optional>

#include "game/screens/menus/SettingsViewController.h"

namespace game {
namespace {

// Checks the static switch that flips the stored full-screen choice, without a scene or a window.
// StoredSettings plays the record and counts its writes, while Defaults supplies what a player
// without a record starts from. Each call returns true when the game is now in full screen, and
// the stored WindowedMode must be the opposite.
class StoredSettings final : public IPlayerSettingsService {
public:
    // The type is written with its full scope because this method's name hides it inside the
    // class.
    std::optional<::game::PlayerSettings> PlayerSettings() override { return stored; }
    void SaveSettings(const ::game::PlayerSettings& settings) override {
        stored = settings;
        ++saves;
    }
    std::optional<::game::PlayerSettings> stored;
    int saves = 0;
};

class Defaults final : public IPlayerSettingsBase {
public:
    explicit Defaults(bool windowed) : _windowed(windowed) {}
    PlayerSettings DefaultSettings() const override {
        PlayerSettings settings;
        settings.WindowedMode = _windowed;
        settings.VolumeValue = 0.4f;
        return settings;
    }

private:
    bool _windowed;
};

TEST(FullScreenChoiceTest, EachSwitchFlipsTheStoredChoiceAndKeepsTheRest) {
    StoredSettings settings;
    Defaults windowed(true);
    // No record yet, so the defaults count: windowed true flips to false, and the result is true
    // for full screen.
    EXPECT_TRUE(SettingsViewController::SwitchStoredFullScreen(settings, &windowed));
    ASSERT_TRUE(settings.stored);
    EXPECT_FALSE(settings.stored->WindowedMode);
    // A player without a record starts from the defaults, volume included.
    EXPECT_FLOAT_EQ(settings.stored->VolumeValue, 0.4f);
    // Changed directly in the record, so it is not counted as a save; the next switch must start
    // from this record and not from the defaults' 0.4.
    settings.stored->VolumeValue = 0.9f;
    EXPECT_FALSE(SettingsViewController::SwitchStoredFullScreen(settings, &windowed));
    EXPECT_TRUE(settings.stored->WindowedMode);
    EXPECT_FLOAT_EQ(settings.stored->VolumeValue, 0.9f);
    EXPECT_EQ(settings.saves, 2);
}

TEST(FullScreenChoiceTest, WithoutARecordTheDefaultsDecideWhatTheFirstSwitchGoesTo) {
    struct Case {
        const char* what;
        std::optional<bool> defaultWindowed;  // nothing: no defaults asset
        bool fullScreenAfter;
    };
    const Case cases[] = {{"defaults in a window", true, true},
                          {"defaults in full screen", false, false},
                          {"no defaults: a window", std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredSettings settings;
        // Defaults has no default constructor, so the optional stays empty until a case gives a
        // value, and an empty one is passed on as a null pointer.
        std::optional<Defaults> defaults;
        if (c.defaultWindowed) {
            defaults.emplace(*c.defaultWindowed);
        }
        EXPECT_EQ(SettingsViewController::SwitchStoredFullScreen(settings,
                                                                 defaults ? &*defaults : nullptr),
                  c.fullScreenAfter);
        ASSERT_TRUE(settings.stored);
        EXPECT_EQ(settings.stored->WindowedMode, !c.fullScreenAfter);
    }
}

}  // namespace
}  // namespace game
