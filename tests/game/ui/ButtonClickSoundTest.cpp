// Every press of a game button plays the interface click once, by pointer or by submit (keys,
// pad), when the button's scope has the game's audio; a button without one stays silent.

#include <gtest/gtest.h>

#include "engine/scene/Injection.h"
#include "game/ui/CustomButton.h"
#include "kit/di/Container.h"
#include "tests/game/services/fixtures/RecordingAudio.h"
#include "tests/game/ui/UiControlsFixture.h"

namespace game::testing {
namespace {

// Presses a CustomButton by calling its event handlers and reads the "ui:Click" entries that a
// RecordingAudio has collected. The recording reaches a button only through InjectHierarchy with
// the scope bound in the constructor. The tests vary which container is injected, how often, and
// into an original or its copy, and several compare the sounds with the calls of an onClick
// listener.
class ButtonClickSoundTest : public UiControlsFixture {
protected:
    // The container is given the existing recording under its interface type, so what a button
    // plays lands in the object the tests read.
    ButtonClickSoundTest() { scope.Bind<IKoAudio>().FromInstance(static_cast<IKoAudio&>(audio)); }

    void Click(CustomButton& button) {
        engine::PointerEventData pointer = Pointer();
        button.OnPointerClick(pointer);
    }
    void Submit(CustomButton& button) {
        engine::BaseEventData data = Base();
        button.OnSubmit(data);
    }

    fixtures::RecordingAudio audio;
    kit::di::Container scope;
};

TEST_F(ButtonClickSoundTest, EachPressByPointerOrSubmitClicksOnce) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    // One injected component is expected, the button itself; if it were not reached, the later
    // counts would mean nothing, so the test stops here.
    ASSERT_EQ(engine::InjectHierarchy(button.GetGameObject(), scope), 1);
    int presses = 0;
    button.onClick().AddListener([&] { ++presses; });

    Click(button);
    EXPECT_EQ(audio.Calls, (std::vector<std::string>{"ui:Click"}));
    Submit(button);
    EXPECT_EQ(audio.Count("ui:Click"), 2);

    // Three attempts that must not count: a right click, then a click and a submit on a disabled
    // button. Both the sounds and the presses stay at 2.
    engine::PointerEventData right = Pointer();
    right.Button = engine::EInputButton::Right;
    button.OnPointerClick(right);
    button.SetInteractable(false);
    Click(button);
    Submit(button);
    EXPECT_EQ(audio.Count("ui:Click"), 2) << "no press, no click";
    EXPECT_EQ(presses, 2);
}

TEST_F(ButtonClickSoundTest, InjectingAgainNeverDoublesTheClick) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    engine::InjectHierarchy(button.GetGameObject(), scope);
    // The same scope goes in a second time; if each injection added its own sound, the single
    // click below would count 2.
    engine::InjectHierarchy(button.GetGameObject(), scope);
    Click(button);
    EXPECT_EQ(audio.Count("ui:Click"), 1);
}

TEST_F(ButtonClickSoundTest, ACopyClicksForItsOwnPressesOnly) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    engine::InjectHierarchy(button.GetGameObject(), scope);
    // The copy is taken from a button that already has its audio, which is where a sound tied to
    // the original could be carried over. Pressing the copy must bring the total to 1 and pressing
    // the original to 2; a shared sound would give 2 at once.
    engine::GameObject& copyObject = runtime.Instantiate(button.GetGameObject());
    CustomButton& copy = *copyObject.GetComponent<CustomButton>();
    engine::InjectHierarchy(copyObject, scope);

    Click(copy);
    EXPECT_EQ(audio.Count("ui:Click"), 1);
    Click(button);
    EXPECT_EQ(audio.Count("ui:Click"), 2);
}

TEST_F(ButtonClickSoundTest, InjectingACopyLeavesTheListenersItWasGivenFirst) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    engine::InjectHierarchy(button.GetGameObject(), scope);
    engine::GameObject& copyObject = runtime.Instantiate(button.GetGameObject());
    CustomButton& copy = *copyObject.GetComponent<CustomButton>();
    int presses = 0;
    copy.onClick().AddListener([&] { ++presses; });  // the copy's first listener
    // Injection comes after the listener on purpose: if it reset the copy's listeners to clear an
    // inherited sound, presses would stay 0.
    engine::InjectHierarchy(copyObject, scope);

    Click(copy);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(audio.Count("ui:Click"), 1);
}

TEST_F(ButtonClickSoundTest, WithoutAudioInTheScopeAPressIsSilentAndStillWorks) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    // An empty container, with nothing bound for IKoAudio; injecting from it must neither fail nor
    // stop the press from reaching listeners.
    kit::di::Container silent;
    engine::InjectHierarchy(button.GetGameObject(), silent);
    int presses = 0;
    button.onClick().AddListener([&] { ++presses; });
    Click(button);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(audio.Calls.empty());

    // There is no press between the two injections, so an empty call list shows that the second
    // one took the audio away again.
    engine::InjectHierarchy(button.GetGameObject(), scope);
    engine::InjectHierarchy(button.GetGameObject(), silent);  // the sound goes with the audio
    Click(button);
    EXPECT_TRUE(audio.Calls.empty());
}

}  // namespace
}  // namespace game::testing
