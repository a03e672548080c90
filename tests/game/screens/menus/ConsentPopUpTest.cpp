// The question pop-up over the main menu: what it asks, when it takes input, where the selection
// lands, who hears the answer and when it lets itself be closed.

#include <gtest/gtest.h>

#include <optional>

#include "engine/net/QuitRequest.h"
#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/screens/menus/ConsentPopUpViewController.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/MainMenuViewController.h"
#include "game/screens/menus/MainMenuWindow.h"
#include "game/screens/menus/UiExtensions.h"
#include "game/ui/WindowKeys.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Drives the consent pop-up over an open main menu with simulated clicks and keys. The constructor
// binds the windows and views, starts the scope and opens the menu, so a test begins with MainMenu
// on the stack. Ask then opens the pop-up with a callback that writes into answers, and Wait runs
// the frames its fades need. Tween time moves only when a test runs frames, so the waits decide
// which phase of the pop-up a click or key meets.
class ConsentPopUpTest : public MenusFixture {
protected:
    ConsentPopUpTest() {
        scope.Bind<ISceneLoadingManager>().FromInstance(loader);
        scope.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        scope.Bind<engine::QuitRequest>().FromInstance(quit);
        // Must come before the BindView calls: canvas is null until this sets it, and a null
        // canvas would bind the views without a parent.
        MakeCanvas("MenuCanvas");
        BindWindow<MainMenuWindow>();
        BindWindow<ConsentWindow>();
        BindView<ConsentPopUpViewController, ConsentPopUpTarget>("QuitView", canvas);
        BindView<MainMenuViewController, MainMenuView>("MainMenuView", canvas);
        Start();
        popUp = &scope.Resolve<ConsentPopUpTarget>();
        controller = &scope.Resolve<ConsentPopUpViewController>();
        SignalExtensions::OpenWindow<MainMenuWindow>(bus, EWindowLayer::Local);
        Idle(1);
    }

    void Ask(const std::string& title) {
        // The title is captured by value and put in front of the answer, so a test can tell which
        // question's callback ran and not just that one did.
        UiExtensions::OpenQuestionPopUp(bus, title, [this, title](bool yes) {
            answers.push_back(title + (yes ? ": yes" : ": no"));
        });
    }
    /// Frames (each a sixtieth of a second of tween time) until seconds have passed.
    void Wait(float seconds) { Idle(static_cast<int>(seconds / kFrame + 0.5f)); }

    RecordingSceneLoadingManager loader;
    MemoryPlayerData playerData;
    engine::QuitRequest quit;
    ConsentPopUpTarget* popUp = nullptr;
    ConsentPopUpViewController* controller = nullptr;
    std::vector<std::string> answers;
};

TEST_F(ConsentPopUpTest, OpensOverTheMenuWithTheQuestionsTitle) {
    Ask("Quit the game?");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ConsentPopUp", "MainMenu"}));
    EXPECT_TRUE(popUp->IsShow());
    EXPECT_TRUE(scope.Resolve<MainMenuView>().IsShow()) << "the menu stays visible under it";
    EXPECT_EQ(popUp->Title->GetText(), "Quit the game?");
}

TEST_F(ConsentPopUpTest, TakesNoPointerInputWhileItFades) {
    // Taken before the question is asked; the position comes from the button's corners, so the
    // pop-up need not be showing.
    const engine::Vector2 yes = CenterOf(*popUp->Yes);
    Ask("Quit?");
    EXPECT_TRUE(popUp->blockMouse->ActiveSelf());
    Click(yes);
    // 0.4 s is 24 frames, and each Click adds two more (down and up), so the second click starts
    // 26 frames in, about 0.43 s after the question.
    Wait(0.4f);  // fade-in and most of the pause
    Click(yes);
    EXPECT_TRUE(answers.empty()) << "presses during the fade-in and the pause are swallowed";
    Wait(0.1f);
    EXPECT_FALSE(popUp->blockMouse->ActiveSelf());
    EXPECT_FLOAT_EQ(popUp->canvasGroup->Alpha(), 1.0f);

    Click(yes);
    EXPECT_TRUE(popUp->blockMouse->ActiveSelf()) << "the fade-out takes no input either";
    // Pressing No while the fade-out of Yes runs must not change or repeat the answer: the list
    // below holds exactly one "yes".
    Click(CenterOf(*popUp->No));
    EXPECT_TRUE(answers.empty()) << "the answer comes at the end of the fade-out";
    Wait(0.2f);
    EXPECT_EQ(answers, std::vector<std::string>{"Quit?: yes"});
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(popUp->IsShow());
}

TEST_F(ConsentPopUpTest, NoHoldsTheSelectionOnceTheFadeInEnds) {
    int noSelects = 0;
    // Added before the question so that a selection made at any point of the opening is counted;
    // the count of 1 rules out a repeated select.
    popUp->No->onSelect().AddListener([&] { ++noSelects; });
    Ask("Quit?");
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr)
        << "the menu's selection is cleared while the pop-up fades in";
    Wait(0.5f);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &popUp->No->GetGameObject());
    EXPECT_EQ(noSelects, 1);
}

TEST_F(ConsentPopUpTest, TwoQuestionsInARowKeepOnlyTheSecond) {
    Ask("First?");
    Ask("Second?");
    EXPECT_EQ(popUp->Title->GetText(), "Second?");
    // Longer than the 0.5 s after which No holds the selection, so the click that follows lands on
    // a pop-up that takes input.
    Wait(0.6f);
    Click(CenterOf(*popUp->No));
    Wait(0.3f);
    // The first callback is dropped without being called, not answered with a default.
    EXPECT_EQ(answers, std::vector<std::string>{"Second?: no"});
}

TEST_F(ConsentPopUpTest, BackIsRefusedUntilTheFirstAnswer) {
    Ask("Quit?");
    Wait(0.6f);
    SignalExtensions::BackWindow(bus, EWindowLayer::Local);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"ConsentPopUp", "MainMenu"}));
    EXPECT_FALSE(controller->HasBack());

    Click(CenterOf(*popUp->No));
    Wait(0.3f);
    EXPECT_TRUE(controller->HasBack());
    Ask("Again?");
    // The second question is fully open here, so the back request is accepted because an answer
    // was given earlier, not because of the fade.
    Wait(0.6f);
    SignalExtensions::BackWindow(bus, EWindowLayer::Local);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"})
        << "after the first answer back requests close it";
    // Closing by a back request does not call the callback: "Again?" leaves no entry.
    EXPECT_EQ(answers, std::vector<std::string>{"Quit?: no"});
}

TEST_F(ConsentPopUpTest, AnAnswerWithoutAQuestionStillCloses) {
    // Opens the window directly, so no title or callback was handed over and the press on Yes has
    // to cope with having nobody to tell.
    SignalExtensions::OpenWindow<ConsentWindow>(bus, EWindowLayer::Local);
    Wait(0.6f);
    Click(CenterOf(*popUp->Yes));
    Wait(0.3f);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
}

TEST_F(ConsentPopUpTest, EscapeAnswersNoOnceThePopUpTakesInput) {
    WindowKeys& keys = scope.Resolve<WindowKeys>();
    Ask("Quit?");
    // Dispatch returns true when a window took the key, which here is separate from whether the
    // key did anything.
    EXPECT_TRUE(keys.Dispatch(engine::EKey::Escape))
        << "the pop-up on top keeps Escape from the menu below, even while it fades";
    Wait(0.5f);
    EXPECT_TRUE(answers.empty()) << "Escape during the fade-in answers nothing";
    EXPECT_TRUE(keys.Dispatch(engine::EKey::Escape));
    Wait(0.2f);
    EXPECT_EQ(answers, std::vector<std::string>{"Quit?: no"});
    EXPECT_EQ(StackNames(), std::vector<std::string>{"MainMenu"});
    // Escape pressed twice must reach neither the menu nor the game's quit request.
    EXPECT_FALSE(quit.IsRequested());
}

}  // namespace
}  // namespace game::testing
