// The settings pop-up over the main menu: the audio switches it stores at once, the volume it
// stores and hears, the full-screen switch it stores and asks the window for, the values a new
// player sees and the keys that close it.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/net/QuitRequest.h"
#include "engine/storage/RealFileSystem.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/MainMenuViewController.h"
#include "game/screens/menus/MainMenuWindow.h"
#include "game/screens/menus/SettingsView.h"
#include "game/screens/menus/SettingsViewController.h"
#include "game/screens/menus/SettingsWindow.h"
#include "game/services/AudioDeviceClipLoader.h"
#include "game/services/KoAudio.h"
#include "game/services/KoAudioSources.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"
#include "game/storage/PlayerSettingsBase.h"
#include "game/ui/WindowKeys.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Runs the settings pop-up from the main menu's button against in-memory stores and a real audio
// object, and checks what a press stores, shows and applies. The on/off switches for music and
// sounds go to the prefs, while volume and full screen go to the settings record, so the two
// stores are counted apart. Tests fill the stores first and then call Open, which starts the scope
// and clicks through the menu. Calls to the full-screen switch are recorded instead of changing a
// window.
class CountingPrefs : public InMemoryPlayerPrefsManager {
public:
    // Only counts; the values themselves are kept by SetValue, so a test can tell a changed value
    // from a saved one.
    void Save() override { ++Saves; }
    int Saves = 0;
};

/// The settings record kept in memory, with a count of the writes.
class MemorySettings : public IPlayerSettingsService {
public:
    std::optional<::game::PlayerSettings> PlayerSettings() override { return Stored; }
    void SaveSettings(const ::game::PlayerSettings& settings) override {
        Stored = settings;
        ++Saves;
    }

    std::optional<::game::PlayerSettings> Stored;
    int Saves = 0;
};

// Fields not named here keep their defaults, so comparing a stored record with this one also
// checks that nothing else was changed.
PlayerSettings Record(float volume, bool windowed) {
    PlayerSettings settings;
    settings.VolumeValue = volume;
    settings.WindowedMode = windowed;
    return settings;
}

class SettingsPopUpTest : public MenusFixture {
protected:
    // Both sources start at a volume no settings record here holds.
    static constexpr float kStartVolume = 0.5f;

    // Stops short of Start, unlike a fixture that is ready to use, so that a test can still put
    // values in prefs and settings before the controllers read them.
    SettingsPopUpTest() {
        scope.Bind<ISceneLoadingManager>().FromInstance(loader);
        scope.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        scope.Bind<engine::QuitRequest>().FromInstance(quit);
        // One object stands behind both audio interfaces, so what is set through the one is what
        // the other plays with.
        scope.Bind<IKoAudio>().FromInstance(audio);
        scope.Bind<IKoAudioSettings>().FromInstance(audio);
        scope.Bind<IPlayerPrefsManager>().FromInstance(prefs);
        scope.Bind<IPlayerSettingsService>().FromInstance(settings);
        MakeCanvas("MenuCanvas");
        BindWindow<MainMenuWindow>();
        BindWindow<SettingsWindow>();
        BindView<MainMenuViewController, MainMenuView>("MainMenuView", canvas);
        BindView<SettingsViewController, SettingsView>("SettingsView", canvas);
    }

    /// Starts the menu with these defaults (none: no asset bound), the full-screen switch
    /// replaced before the scene starts, and opens the settings from the main menu's button.
    void Open(PlayerSettingsBase* defaults) {
        if (defaults != nullptr) {
            // Bound before the controller is resolved below, as the defaults have to be in the
            // scope by then. With a null pointer the interface stays unbound.
            scope.Bind<IPlayerSettingsBase>().FromInstance(*defaults);
        }
        controller = &scope.Resolve<SettingsViewController>();
        // Has to be set before Start, because a stored full-screen choice is applied at the start
        // and would otherwise miss the recorder.
        controller->SetFullScreenSwitch([this](bool on) { fullScreenCalls.push_back(on); });
        Start();
        view = &scope.Resolve<SettingsView>();
        SignalExtensions::OpenWindow<MainMenuWindow>(bus, EWindowLayer::Local);
        // Gives the menu a frame to come up before its button is clicked.
        Idle(1);
        Click(CenterOf(*scope.Resolve<MainMenuView>().Settings));
        Idle(1);
    }
    void OpenWithShippedDefaults() { Open(&shippedDefaults); }

    engine::AudioSource& Music() { return sources.MusicAudioSource(); }
    engine::AudioSource& Effects() { return sources.UiAndFxAudioSource(); }

    RecordingSceneLoadingManager loader;
    MemoryPlayerData playerData;
    engine::QuitRequest quit;
    // Members are built in the order they are declared: the device first, then the sources and
    // clips that use it, then the audio object that uses all of them. Moving one up would hand out
    // a reference to something not yet built.
    engine::AudioDevice device{
        {.SoundFolder = std::string(SNIPFALL_ASSETS) + "/sound", .Driver = "dummy"}};
    KoAudioSources sources{device, {.MusicVolume = kStartVolume, .UiAndFxVolume = kStartVolume}};
    AudioDeviceClipLoader clips{device};
    CountingPrefs prefs;
    KoAudio audio{prefs, sources, clips, device.Listener()};
    MemorySettings settings;
    // Read from the shipped asset, so tests that expect a full volume and a window also fail when
    // that file's values change.
    PlayerSettingsBase shippedDefaults = PlayerSettingsBase::FromFile(
        engine::RealFileSystem::Shared(),
        std::string(SNIPFALL_ASSETS) + "/data/PlayerSettingsBase.json");
    SettingsViewController* controller = nullptr;
    SettingsView* view = nullptr;
    // One entry per call, true for full screen, in the order the calls came.
    std::vector<bool> fullScreenCalls;
};

TEST_F(SettingsPopUpTest, OpensOverTheMainMenuFromItsButton) {
    OpenWithShippedDefaults();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Settings", "MainMenu"}));
    EXPECT_TRUE(view->IsShow());
}

// One of the two audio switches: Key is the pref its button must flip, and OtherKey the pref that
// must stay unwritten.
struct SwitchCase {
    const char* Name;
    const char* Key;
    const char* OtherKey;
    const char* Label;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.Name;
}

class SettingsSwitchTest : public SettingsPopUpTest,
                           public ::testing::WithParamInterface<SwitchCase> {
protected:
    // The std::string makes this compare the text; two const char pointers would compare
    // addresses.
    bool IsMusic() const { return GetParam().Key == std::string("musicon"); }
    CustomButton& Button() const { return IsMusic() ? *view->Music : *view->Sounds; }
    engine::Text& Label() const { return IsMusic() ? *view->MusicLabel : *view->SoundsLabel; }
};

TEST_P(SettingsSwitchTest, APressFlipsItsStoredSwitchAndSavesThePrefsAtOnce) {
    const SwitchCase& c = GetParam();
    OpenWithShippedDefaults();
    engine::Text& label = Label();
    EXPECT_EQ(label.GetText(), std::string(c.Label) + ": ON");
    // Starting the scope and opening the pop-up must not save, or the counts of 1 and 2 below
    // would be off.
    ASSERT_EQ(prefs.Saves, 0);

    Click(CenterOf(Button()));
    EXPECT_TRUE(prefs.HasKey(c.Key));
    // The fallback is the opposite of the expected value, so a missing key cannot pass for a
    // stored one. The check after the second press turns it round for the same reason.
    EXPECT_FALSE(prefs.GetValue<bool>(c.Key, true));
    EXPECT_FALSE(prefs.HasKey(c.OtherKey)) << "the other switch is left alone";
    EXPECT_EQ(prefs.Saves, 1) << "a switch is saved with the press, not at the next save";
    EXPECT_EQ(label.GetText(), std::string(c.Label) + ": OFF");

    Click(CenterOf(Button()));
    EXPECT_TRUE(prefs.GetValue<bool>(c.Key, false));
    EXPECT_EQ(prefs.Saves, 2);
    EXPECT_EQ(label.GetText(), std::string(c.Label) + ": ON");
    EXPECT_FALSE(settings.Stored.has_value()) << "the switches are not in the settings record";
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"Music", "musicon", "soundfxon", "MUSIC"},
                                           SwitchCase{"Sounds", "soundfxon", "musicon", "SOUNDS"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             // Becomes the end of the test's name, which may hold only letters,
                             // digits and underscores.
                             return std::string(info.param.Name);
                         });

TEST_F(SettingsPopUpTest, ASwitchStoredOffShowsOffWhenOpened) {
    // Written after the audio object was built but before Open, so the label shows the value held
    // when the scope starts. The sounds key is left unset, which counts as on.
    prefs.SetValue<bool>("musicon", false);
    OpenWithShippedDefaults();
    EXPECT_EQ(view->MusicLabel->GetText(), "MUSIC: OFF");
    EXPECT_EQ(view->SoundsLabel->GetText(), "SOUNDS: ON");
}

TEST_F(SettingsPopUpTest, TheVolumeIsStoredAndSetOnBothSources) {
    settings.Stored = Record(0.9f, false);
    // The pop-up has no control for the language here, so a 2 that survives shows that the volume
    // change edits the stored record instead of writing a fresh one.
    settings.Stored->LanguageIndex = 2;
    Open(&shippedDefaults);
    // Taken after Open, so the check below counts only the save made by the slider.
    const int savesBefore = settings.Saves;

    // Sets the slider's value directly instead of dragging it; the change must still reach the
    // record and both sources, which started at 0.5.
    view->Volume->SetValue(0.25f);
    ASSERT_TRUE(settings.Stored.has_value());
    EXPECT_EQ(settings.Saves, savesBefore + 1);
    EXPECT_FLOAT_EQ(settings.Stored->VolumeValue, 0.25f);
    EXPECT_FALSE(settings.Stored->WindowedMode) << "the rest of the stored record is kept";
    EXPECT_EQ(settings.Stored->LanguageIndex, 2);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Effects().Volume(), 0.25f);
}

TEST_F(SettingsPopUpTest, TheFirstVolumeChangeOfANewPlayerKeepsTheDefaults) {
    OpenWithShippedDefaults();
    view->Volume->SetValue(0.6f);
    ASSERT_TRUE(settings.Stored.has_value());
    // The record is built from the shipped defaults with only the volume replaced: 1.0 becomes 0.6
    // and the windowed flag stays true.
    EXPECT_EQ(*settings.Stored, Record(0.6f, true));
}

TEST_F(SettingsPopUpTest, FullScreenFlipsTheWindowedFlagThroughTheSwitchAndStoresIt) {
    OpenWithShippedDefaults();
    EXPECT_TRUE(fullScreenCalls.empty()) << "a windowed player's start leaves the window alone";
    EXPECT_EQ(view->FullScreenLabel->GetText(), "FULL SCREEN: OFF");

    Click(CenterOf(*view->FullScreen));
    // The switch is told the full-screen state while the record keeps the windowed one, so a press
    // that passes true stores WindowedMode false.
    EXPECT_EQ(fullScreenCalls, std::vector<bool>{true});
    ASSERT_TRUE(settings.Stored.has_value());
    EXPECT_EQ(*settings.Stored, Record(1.0f, false));
    EXPECT_EQ(view->FullScreenLabel->GetText(), "FULL SCREEN: ON");

    Click(CenterOf(*view->FullScreen));
    EXPECT_EQ(fullScreenCalls, (std::vector<bool>{true, false}));
    // The second press starts from the record written by the first, so it returns to the defaults'
    // values but leaves them stored.
    EXPECT_EQ(*settings.Stored, Record(1.0f, true));
    EXPECT_EQ(view->FullScreenLabel->GetText(), "FULL SCREEN: OFF");
}

// Defaults and Stored are what the player starts with; Volume, FullScreenLabel and SwitchAtStart
// are what must come out. An empty SwitchAtStart means the window must not be touched.
struct ShownCase {
    const char* Name;
    std::optional<PlayerSettings> Defaults;  // nothing: the shipped asset
    std::optional<PlayerSettings> Stored;
    float Volume;
    const char* FullScreenLabel;
    std::vector<bool> SwitchAtStart;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.Name;
}

class SettingsShownTest : public SettingsPopUpTest,
                          public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SettingsShownTest, TheValuesShownAndAppliedAtStartAreTheRecordsOrTheDefaults) {
    const ShownCase& c = GetParam();
    // Has to be in place before Open, since the start already applies the volume and the
    // full-screen choice.
    settings.Stored = c.Stored;
    // Declared outside the choice below because Open binds the object itself, which must live as
    // long as the test uses the scope. Without given defaults it is built but not bound.
    PlayerSettingsBase custom(c.Defaults.value_or(PlayerSettings{}));
    Open(c.Defaults ? &custom : &shippedDefaults);

    EXPECT_FLOAT_EQ(view->Volume->Value(), c.Volume);
    EXPECT_EQ(view->FullScreenLabel->GetText(), c.FullScreenLabel);
    EXPECT_FLOAT_EQ(Music().Volume(), c.Volume) << "the start applies the volume";
    EXPECT_FLOAT_EQ(Effects().Volume(), c.Volume);
    EXPECT_EQ(fullScreenCalls, c.SwitchAtStart);
    // Compares the optionals, so a new player must still have no record at all after the pop-up
    // was opened.
    EXPECT_EQ(settings.Stored, c.Stored) << "showing the values stores nothing";
}

// The cases cover both sources of the values with and without a record. In the third, the record
// (0.7, windowed) beats defaults of 0.4 in full screen, so 0.7 is shown and the switch is not
// called. In the fourth, a stored full-screen record beats the shipped windowed default, so the
// switch is called once with true.
INSTANTIATE_TEST_SUITE_P(Records, SettingsShownTest,
                         ::testing::Values(ShownCase{"NewPlayerGetsTheShippedAsset",
                                                     std::nullopt,
                                                     std::nullopt,
                                                     1.0f,
                                                     "FULL SCREEN: OFF",
                                                     {}},
                                           ShownCase{"NewPlayerGetsTheDefaultsGiven",
                                                     Record(0.4f, false),
                                                     std::nullopt,
                                                     0.4f,
                                                     "FULL SCREEN: ON",
                                                     {true}},
                                           ShownCase{"AStoredRecordWinsOverTheDefaults",
                                                     Record(0.4f, false),
                                                     Record(0.7f, true),
                                                     0.7f,
                                                     "FULL SCREEN: OFF",
                                                     {}},
                                           ShownCase{"AStoredFullScreenIsAppliedAtStart",
                                                     std::nullopt,
                                                     Record(0.3f, false),
                                                     0.3f,
                                                     "FULL SCREEN: ON",
                                                     {true}}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(SettingsPopUpTest, WithoutADefaultsAssetANewPlayerHearsTheGameInAWindow) {
    // No defaults are bound and no record is stored, so the values come from the fallback alone:
    // volume 1.0 and windowed, which calls no switch.
    Open(nullptr);
    EXPECT_FLOAT_EQ(view->Volume->Value(), 1.0f);
    EXPECT_EQ(view->FullScreenLabel->GetText(), "FULL SCREEN: OFF");
    EXPECT_FLOAT_EQ(Music().Volume(), 1.0f);
    EXPECT_TRUE(fullScreenCalls.empty());
}

TEST_F(SettingsPopUpTest, EscapeAnswersBackAndTheMenuStays) {
    OpenWithShippedDefaults();
    WindowKeys& keys = scope.Resolve<WindowKeys>();
    // The pop-up on top takes the key and closes. The menu below stays open and no quit is
    // requested, so one press closes one window.
    EXPECT_TRUE(keys.Dispatch(engine::EKey::Escape));
    Idle(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(view->IsShow());
    EXPECT_FALSE(quit.IsRequested());
}

TEST_F(SettingsPopUpTest, BackClosesOnlyThePopUp) {
    OpenWithShippedDefaults();
    // Goes through the button on the view, where the Escape test goes through the window keys;
    // both must leave just the menu on the stack.
    Click(CenterOf(*view->Back));
    Idle(1);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(view->IsShow());
}

}  // namespace
}  // namespace game::testing
