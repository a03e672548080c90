/*
 * Drives a button through simulated clicks, key presses and direct calls, and counts how often its
 * listeners run. The fixture builds an event system, a canvas and one button with a known set of
 * tints, and the tests then vary selection, interactability and time. The last test takes the
 * listener list on its own and changes it in the middle of a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiObservables.h"

namespace engine::testing {
namespace {

class ButtonTest : public UiFixture {
protected:
    // Members are initialised in the order they are declared, so canvas must stay above button,
    // which is built on it.
    ButtonTest()
        : events(MakeEventSystem()),
          canvas(MakeCanvas()),
          button(MakeButton(canvas.GetGameObject(), "Play", Vector2::Zero())) {
        button.OnClick().AddListener([this] { ++clicks; });
        ColorBlock colors = button.Colors();
        colors.PressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        colors.SelectedColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
        colors.FadeDuration = 0.2f;
        button.SetColors(colors);
    }
    // The cast is unchecked and relies on the button's target graphic being an Image.
    Image& Target() { return *static_cast<Image*>(button.TargetGraphic()); }

    EventSystem& events;
    Canvas& canvas;
    Button& button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksAndSubmitsPressIt) {
    Click(CenterOf(button));
    EXPECT_EQ(clicks, 1);
    // Works without selecting the button first, because the click above left it selected.
    PressKey(SDLK_RETURN);
    PressKey(SDLK_SPACE);
    EXPECT_EQ(clicks, 3) << "Enter and Space submit the selected button";
    events.SetSelectedGameObject(nullptr);
    PressKey(SDLK_RETURN);
    EXPECT_EQ(clicks, 3) << "a submit goes to the selected object only";
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresEverything) {
    events.SetSelectedGameObject(&button.GetGameObject());
    button.SetInteractable(false);
    Click(CenterOf(button));
    button.Press();
    events.SetSelectedGameObject(&button.GetGameObject());
    PressKey(SDLK_RETURN);
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    // The button itself is interactable again, so only the group on its parent canvas can block
    // this press.
    canvas.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    button.Press();
    EXPECT_EQ(clicks, 0) << "nor through a canvas group";
}

TEST_F(ButtonTest, ASubmitShowsThePressedTintForTheFadeDuration) {
    events.SetSelectedGameObject(&button.GetGameObject());
    Idle(20);
    ASSERT_NEAR(Target().Tint().r, 0.9f, 1e-4f);
    PressKey(SDLK_RETURN, false);
    Idle(9);  // 10 frames: the hold of 0.2 s is half over and the tint has faded to pressed
    // Between the selected 0.9 and the pressed 0.5, the midpoint is 0.7, so the bound asks for a
    // clear move towards pressed, not for its end.
    EXPECT_LT(Target().Tint().r, 0.75f);
    Idle(30);
    EXPECT_NEAR(Target().Tint().r, 0.9f, 1e-4f) << "back to the selected tint after the hold";
}

TEST_F(ButtonTest, ClicksStreamAndListenersMayBeRemoved) {
    int streamed = 0;
    kit::rx::Disposable link = OnClickAsObservable(button).Subscribe([&] { ++streamed; });
    // Joins the fixture's own listener, so one press now raises clicks by 2; after the removal it
    // is 1 again, which gives 3.
    const auto id = button.OnClick().AddListener([&] { ++clicks; });
    button.Press();
    EXPECT_EQ(streamed, 1);
    EXPECT_EQ(clicks, 2);
    button.OnClick().RemoveListener(id);
    link.Dispose();
    button.Press();
    EXPECT_EQ(streamed, 1);
    EXPECT_EQ(clicks, 3);
}

TEST(UiEventTest, ListenersRunInOrderAndMayChangeTheListWhileRunning) {
    UiEvent<int> event;
    std::vector<int> calls;
    // Captured by reference, because the id is known only once the second listener has been added.
    UiEvent<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back(v);
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back(100 + w); });
    });
    second = event.AddListener([&](int v) { calls.push_back(10 + v); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}))
        << "removed before its turn, added after the call began";
    calls.clear();
    event.Invoke(2);
    // The first listener records 2, and the one added during the first call records 102. This call
    // adds yet another, which must wait for the next, and removing the same id again does no harm.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));

    UiEvent<int> copy = event;
    EXPECT_EQ(copy.ListenerCount(), 0u) << "a copied control does not share its listeners";
    EXPECT_THROW(event.AddListener(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
