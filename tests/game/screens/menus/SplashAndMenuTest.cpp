// The splash scope hands over to the saved level; the menu scope opens its menu, reports the
// launch, plays the saved level, quits at once and ignores back requests.

#include <gtest/gtest.h>

#include "engine/net/QuitRequest.h"
#include "engine/ui/EventData.h"
#include "game/screens/menus/ConsentPopUpViewController.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/MainMenuViewController.h"
#include "game/screens/menus/MainMenuWindow.h"
#include "game/screens/menus/MenuInitializer.h"
#include "game/screens/menus/SplashInitializer.h"
#include "game/screens/menus/SplashScreenView.h"
#include "game/screens/menus/SplashScreenViewController.h"
#include "game/screens/menus/SplashScreenWindow.h"
#include "game/ui/ISelectableMapper.h"
#include "game/ui/WindowSignals.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Serves both TEST_F and TEST_P. GetParam() has a value just in the TEST_P cases, so a plain
// TEST_F on this fixture must not call it.
class SplashTest : public MenusFixture, public ::testing::WithParamInterface<EScene> {
protected:
    // Binds the scope but does not start it. The saved level is loaded during Start(), so each
    // test first writes playerData.Data.Level and then calls Start() itself.
    SplashTest() {
        scope.Bind<ISceneLoadingManager>().FromInstance(loader);
        scope.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        MakeCanvas("SplashCanvas");
        // As the splash scope lists them: windows and initializer, then the views.
        BindWindow<SplashScreenWindow>();
        scope.BindInterfacesAndSelfTo<SplashInitializer>().AsSingle();
        BindView<SplashScreenViewController, SplashScreenView>("SplashScreenView", canvas);
    }

    RecordingSceneLoadingManager loader;
    MemoryPlayerData playerData;
};

TEST_F(SplashTest, ANewPlayersSplashShowsItselfAndLoadsTheFirstLevel) {
    Start();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"SplashScreen"});
    EXPECT_TRUE(scope.Resolve<SplashScreenView>().IsShow());
    EXPECT_EQ(loader.Loaded, std::vector<std::string>{"Level_1"});
}

TEST_P(SplashTest, LoadsTheSavedLevel) {
    playerData.Data.Level = GetParam();
    Start();
    // Stops the test here when nothing was loaded, because the next line reads Loaded[0]. It also
    // catches a level loaded twice.
    ASSERT_EQ(loader.Loaded.size(), 1u);
    EXPECT_EQ(StringExtension::ToEnum<EScene>(loader.Loaded[0]), GetParam());
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, SplashTest,
                         ::testing::Values(EScene::Level_2, EScene::Level_9, EScene::Level_15));

// Unlike SplashTest, this fixture starts its scope in the constructor, so each test body begins
// with the menu already open. Whatever a test writes to playerData is therefore a change made
// after opening.
class MainMenuTest : public MenusFixture {
protected:
    MainMenuTest() {
        scope.Bind<ISceneLoadingManager>().FromInstance(loader);
        scope.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        scope.Bind<IAnalyticsService>().FromInstance(analytics);
        scope.Bind<engine::QuitRequest>().FromInstance(quit);
        // Counts quit requests instead of ending the process, so a test can tell one request from
        // several.
        quit.SetHandler([this] { ++quits; });
        MakeCanvas("MenuCanvas");
        scope.BindInterfacesAndSelfTo<MenuInitializer>().AsSingle();
        BindWindow<MainMenuWindow>();
        BindWindow<ConsentWindow>();
        BindView<ConsentPopUpViewController, ConsentPopUpTarget>("QuitView", canvas);
        BindView<MainMenuViewController, MainMenuView>("MainMenuView", canvas);
        Install();
        // Subscribes between Install() and Start(), because the menu opens during Start() and a
        // later subscription would miss that first activation. Each entry stores the number of
        // analytics events sent at that moment, which turns the order of two separate systems into
        // one comparable string.
        activeWindows = bus.Subscribe<SignalActiveWindow>(
            EWindowLayer::Local, [this](const SignalActiveWindow& s) {
                activations.push_back(s.Window->Name() + " after " +
                                      std::to_string(analytics.Sent.size()) + " events");
            });
        Start();
        view = &scope.Resolve<MainMenuView>();
    }

    // Calls the click handler directly, so the button's position and what lies over it play no
    // part in the result.
    void Press(CustomButton& button) {
        engine::PointerEventData click(events);
        button.OnPointerClick(click);
    }

    RecordingSceneLoadingManager loader;
    MemoryPlayerData playerData;
    RecordingAnalytics analytics;
    engine::QuitRequest quit;
    int quits = 0;
    kit::rx::Disposable activeWindows;
    std::vector<std::string> activations;
    MainMenuView* view = nullptr;
};

TEST_F(MainMenuTest, OpensTheMenuThenReportsTheLaunch) {
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(view->IsShow());
    // Zero events at the activation and one event afterwards show that the menu opened before the
    // launch was reported.
    EXPECT_EQ(activations, std::vector<std::string>{"MainMenu after 0 events"});
    EXPECT_EQ(analytics.Sent, std::vector<std::string>{"game_launched"});
}

TEST_F(MainMenuTest, PlayIsTheRememberedSelectionOfTheMenu) {
    EXPECT_EQ(scope.Resolve<ISelectableMapper>().Get("MainMenu"), view->PlayGame.Get());
    // The mapper's entry alone would not show that the button has focus, so the event system's
    // current selection is compared as well.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->PlayGame->GetGameObject());
}

// The menu opened while the data still held its starting level. Loading Level_7 shows that the
// level is read at the press and not kept from the opening.
TEST_F(MainMenuTest, PlayLoadsTheSavedLevelAtTheTimeOfThePress) {
    playerData.Data.Level = EScene::Level_7;  // finished since the menu opened
    Press(*view->PlayGame);
    EXPECT_EQ(loader.Loaded, (std::vector<std::string>{"Level_7"}));
    EXPECT_EQ(quits, 0);
}

// Two submits and one click give a single load. The first press uses up the button for both
// routes, so a hasty second press cannot load the scene again.
TEST_F(MainMenuTest, PlayTakesOnePressWhetherByPointerKeyOrPad) {
    // The keyboard's Enter and the pad's A both reach the button as a submit.
    engine::BaseEventData submit(events);
    view->PlayGame->OnSubmit(submit);
    view->PlayGame->OnSubmit(submit);
    Press(*view->PlayGame);
    EXPECT_EQ(loader.Loaded, (std::vector<std::string>{"Level_1"}));
    EXPECT_EQ(quits, 0);
}

TEST_F(MainMenuTest, ExitQuitsAtOnceWithoutAQuestion) {
    Press(*view->Exit);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(quit.IsRequested());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"}) << "no pop-up opened";
    EXPECT_TRUE(loader.Loaded.empty());
}

// The menu is the sole window on the Local layer. Acting on either signal could close or reopen
// it, so both the stack and the view's visibility are checked.
TEST_F(MainMenuTest, BackRequestsAreIgnoredWhileTheMenuIsOnTop) {
    SignalExtensions::BackWindow(bus, EWindowLayer::Local);
    SignalExtensions::OpenRootWindow(bus, EWindowLayer::Local);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(view->IsShow());
}

}  // namespace
}  // namespace game::testing
