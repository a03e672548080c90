// The custom controls: forced automatic navigation, explicit neighbours that cannot take the
// selection, selection on hover, the extra events and the process-wide selection hook, and the
// stock button, slider and toggle behaviour they keep.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Selectable.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomSelectable.h"
#include "game/ui/CustomSlider.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/CustomToggleGroup.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "kit/tween/TweenManager.h"
#include "tests/game/ui/UiControlsFixture.h"

namespace game::testing {
namespace {

/// Counts a control's extra events.
struct EventCounts {
    // Accepts a control of whatever type has the six event accessors, so the same counter serves
    // CustomSelectable and CustomButton. The listeners capture this, so they count into the object
    // constructed here; a copy would keep its numbers unchanged.
    template <typename TControl>
    explicit EventCounts(TControl& control) {
        control.onEnable().AddListener([this] { ++Enable; });
        control.onDisable().AddListener([this] { ++Disable; });
        control.onSelect().AddListener([this] { ++Select; });
        control.onDeselect().AddListener([this] { ++Deselect; });
        control.onEnter().AddListener([this] { ++Enter; });
        control.onExit().AddListener([this] { ++Exit; });
    }
    int Enable = 0;
    int Disable = 0;
    int Select = 0;
    int Deselect = 0;
    int Enter = 0;
    int Exit = 0;
};

/// Records the process-wide selection hook while alive.
class ChangeSelectLog {
public:
    ChangeSelectLog() {
        // The hook is static and shared by the controls of the whole process, so the id is kept
        // for the destructor. A listener left behind would write into a dead log as soon as a
        // later test selected something.
        _id = CustomSelectable::OnChangeSelect().AddListener(
            [this](engine::Selectable& control) { Selected.push_back(&control); });
    }
    ~ChangeSelectLog() { CustomSelectable::OnChangeSelect().RemoveListener(_id); }
    // A copy would carry the same id and remove the listener a second time, while the listener
    // itself went on filling the original's vector.
    ChangeSelectLog(const ChangeSelectLog&) = delete;
    ChangeSelectLog& operator=(const ChangeSelectLog&) = delete;

    std::vector<engine::Selectable*> Selected;

private:
    engine::UiEvent<engine::Selectable&>::ListenerId _id = 0;
};

class CustomSelectableTest : public UiControlsFixture {};

TEST_F(CustomSelectableTest, ForcedDirectionsSearchWhileOthersKeepTheirExplicitTargets) {
    CustomSelectable& centre = Add<CustomSelectable>("Centre", 0.0f, 0.0f);
    // Stands between the centre and FarUp, 300 against 600 units away, so a search upwards has a
    // nearer candidate than the explicit target. Getting FarUp back therefore shows that the
    // explicit link was used.
    CustomSelectable& up = Add<CustomSelectable>("Up", 0.0f, 300.0f);
    CustomSelectable& farUp = Add<CustomSelectable>("FarUp", 0.0f, 600.0f);
    CustomSelectable& left = Add<CustomSelectable>("Left", -200.0f, 0.0f);
    CustomSelectable& right = Add<CustomSelectable>("Right", 200.0f, 0.0f);
    engine::Navigation explicitNavigation;
    explicitNavigation.Mode = engine::ENavigationMode::Explicit;
    explicitNavigation.SelectOnUp = &farUp;
    explicitNavigation.SelectOnDown = nullptr;
    explicitNavigation.SelectOnLeft = &right;  // deliberately odd: the forced search ignores it
    centre.SetNavigation(explicitNavigation);
    centre.SetAutomaticNavigationDirection(Direction::Left | Direction::Right);

    EXPECT_EQ(centre.FindSelectableOnUp(), &farUp) << "up keeps its explicit target";
    EXPECT_EQ(centre.FindSelectableOnDown(), nullptr) << "down has none set";
    EXPECT_EQ(centre.FindSelectableOnLeft(), &left) << "left searches automatically";
    // No explicit target was set for the right, so this result can come only from the forced
    // search.
    EXPECT_EQ(centre.FindSelectableOnRight(), &right);
    static_cast<void>(up);
}

TEST_F(CustomSelectableTest, ExplicitTargetThatCannotTakeTheSelectionIsNoTarget) {
    CustomSelectable& centre = Add<CustomSelectable>("Centre", 0.0f, 0.0f);
    CustomSelectable& up = Add<CustomSelectable>("Up", 0.0f, 300.0f);
    engine::Navigation navigation;
    navigation.Mode = engine::ENavigationMode::Explicit;
    navigation.SelectOnUp = &up;
    centre.SetNavigation(navigation);
    EXPECT_EQ(centre.FindSelectableOnUp(), &up);
    // The link in the navigation is left as it was. The target's state is looked at during each
    // query, so switching it off takes effect without setting the navigation again.
    up.SetInteractable(false);
    EXPECT_EQ(centre.FindSelectableOnUp(), nullptr);
}

TEST_F(CustomSelectableTest, ModeWithoutTheAxisFindsNothingAndClosestIsTheNearestCentre) {
    CustomSelectable& centre = Add<CustomSelectable>("Centre", 0.0f, 0.0f);
    // Lies straight below the centre, so the null result for down comes from the horizontal mode
    // and not from a lack of candidates. It is also the closest, at 120 units against 400, which
    // shows that the closest search is not bound to the mode's axis.
    CustomSelectable& near = Add<CustomSelectable>("Near", 0.0f, -120.0f);
    Add<CustomSelectable>("Far", 400.0f, 0.0f);
    engine::Navigation horizontal;
    horizontal.Mode = engine::ENavigationMode::Horizontal;
    centre.SetNavigation(horizontal);
    EXPECT_EQ(centre.FindSelectableOnDown(), nullptr);
    EXPECT_EQ(centre.FindSelectableClosest(), &near);
    near.SetInteractable(false);
    // Rules out just the control that was switched off; which other result comes back is left
    // open.
    EXPECT_NE(centre.FindSelectableClosest(), &near);
}

TEST_F(CustomSelectableTest, HoverSelectsAnInteractableControlAndOnlyEntersADisabledOne) {
    ChangeSelectLog hook;
    CustomSelectable& live = Add<CustomSelectable>("Live", 0.0f, 0.0f);
    CustomSelectable& off = Add<CustomSelectable>("Off", 0.0f, 200.0f);
    off.SetInteractable(false);
    // Attached after Off was made non-interactable, so that change is not part of the counts.
    EventCounts liveCounts(live);
    EventCounts offCounts(off);
    engine::PointerEventData pointer = Pointer();

    live.OnPointerEnter(pointer);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &live.GetGameObject());
    EXPECT_EQ(hook.Selected, (std::vector<engine::Selectable*>{&live}));
    EXPECT_EQ(liveCounts.Select, 1);
    EXPECT_EQ(liveCounts.Enter, 1);

    off.OnPointerEnter(pointer);
    // The pointer is now over Off, yet the selection stays with Live: entering a control that
    // cannot be selected does not clear the earlier selection, and the hook still holds its single
    // entry.
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &live.GetGameObject());
    EXPECT_EQ(hook.Selected.size(), 1u);
    EXPECT_EQ(offCounts.Enter, 1);
    EXPECT_EQ(offCounts.Select, 0);
    off.OnPointerExit(pointer);
    EXPECT_EQ(offCounts.Exit, 1);
}

TEST_F(CustomSelectableTest, HoverWithoutSelectingShowsTheStockHighlight) {
    CustomSelectable& control = Add<CustomSelectable>("Control", 0.0f, 0.0f);
    // With this switch left alone, entering a control selects it, as the previous test shows.
    // Selection would hide the highlight, so it has to be off for the highlighted state to be
    // seen.
    control.SetPointerEnterSelecting(false);
    engine::PointerEventData pointer = Pointer();
    control.OnPointerEnter(pointer);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(control.CurrentSelectionState(), engine::ESelectionState::Highlighted);
}

TEST_F(CustomSelectableTest, DisabledControlIgnoresSelectionCompletely) {
    ChangeSelectLog hook;
    CustomSelectable& control = Add<CustomSelectable>("Control", 0.0f, 0.0f);
    EventCounts counts(control);
    control.SetInteractable(false);
    engine::BaseEventData data = Base();
    // Calls the handler directly instead of going through the event system, so the refusal has to
    // come from the control's own check. The same call with the same data succeeds once the
    // control is interactable again.
    control.OnSelect(data);
    EXPECT_EQ(counts.Select, 0);
    EXPECT_TRUE(hook.Selected.empty());
    EXPECT_FALSE(control.HasSelection());

    control.SetInteractable(true);
    control.OnSelect(data);
    EXPECT_EQ(counts.Select, 1);
    EXPECT_EQ(hook.Selected, (std::vector<engine::Selectable*>{&control}));
    control.OnDeselect(data);
    EXPECT_EQ(counts.Deselect, 1);
}

TEST_F(CustomSelectableTest, EnableAndDisableEventsFollowTheNormalAndDisabledStates) {
    CustomSelectable& control = Add<CustomSelectable>("Control", 0.0f, 0.0f);
    // Keeps hovering from selecting, so that the pointer moves the control between normal and
    // highlighted only.
    control.SetPointerEnterSelecting(false);
    EventCounts counts(control);
    control.SetInteractable(false);
    control.SetInteractable(true);
    EXPECT_EQ(counts.Disable, 1);
    EXPECT_EQ(counts.Enable, 1);

    engine::PointerEventData pointer = Pointer();
    control.OnPointerEnter(pointer);  // highlighted
    EXPECT_EQ(counts.Enable, 1);
    control.OnPointerExit(pointer);  // normal again
    // The enable event marks each arrival in the normal state, not just the end of being disabled.
    // The first count came from SetInteractable(true), entering added none, and leaving the
    // highlight makes it 2.
    EXPECT_EQ(counts.Enable, 2);
    EXPECT_EQ(counts.Disable, 1);
}

TEST_F(CustomSelectableTest, MovesRaiseTheNavigationHookBeforeNavigating) {
    CustomSelectable& first = Add<CustomSelectable>("First", 0.0f, 0.0f);
    CustomSelectable& second = Add<CustomSelectable>("Second", 0.0f, -200.0f);
    int calls = 0;
    // The listener captures locals by reference and the hook outlives the test, so it is removed
    // by its id before those locals go. Checking the selection inside the callback is what proves
    // the order, since afterwards it has already moved to Second.
    const auto id = CustomSelectable::OnCallNavigation().AddListener([&] {
        ++calls;
        EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &first.GetGameObject())
            << "the hook runs before the move";
    });
    first.Select();
    engine::AxisEventData move = Move(engine::EMoveDirection::Down);
    first.OnMove(move);
    CustomSelectable::OnCallNavigation().RemoveListener(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), &second.GetGameObject());
}

TEST_F(CustomSelectableTest, ButtonClicksOnlyWhileInteractableAndStreamsItsClicks) {
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    int streamed = 0;
    kit::rx::Disposable link =
        CustomUIComponentExtensions::OnClickAsObservable(button).Subscribe([&] { ++streamed; });
    engine::PointerEventData pointer = Pointer();
    button.OnPointerClick(pointer);
    pointer.Button = engine::EInputButton::Right;
    button.OnPointerClick(pointer);  // only the primary button clicks
    engine::BaseEventData data = Base();
    button.OnSubmit(data);
    // The primary click and the submit count, one each; the right click adds nothing. The stream
    // sees the same two, so it follows onClick and not the raw pointer events.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(streamed, 2);

    button.SetInteractable(false);
    // Back to the primary button, so that the interactable flag is the one thing left that can
    // stop this click.
    pointer.Button = engine::EInputButton::Left;
    button.OnPointerClick(pointer);
    button.OnSubmit(data);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CustomSelectableTest, SubmitHoldsThePressedStateForTheFadeDuration) {
    kit::tween::TweenManager tweens;
    // The hold after a submit is timed by this service, so it is set before the submit and the
    // test moves time on by hand.
    runtime.SetService(&tweens);
    CustomButton& button = Add<CustomButton>("Button", 0.0f, 0.0f);
    engine::ColorBlock colors = button.Colors();
    colors.FadeDuration = 0.2f;
    button.SetColors(colors);
    EventCounts counts(button);
    engine::BaseEventData data = Base();
    button.OnSubmit(data);
    // The steps add up to 0, 0.1 and 0.25 seconds against a hold of 0.2, so the second check falls
    // inside the hold and the third past its end.
    tweens.Update(0.0f);
    tweens.Update(0.1f);
    EXPECT_EQ(counts.Enable, 0) << "still showing the pressed state";
    tweens.Update(0.15f);
    EXPECT_EQ(counts.Enable, 1) << "back to its normal state after the hold";
    // The manager is a local while the runtime belongs to the fixture, so the pointer is taken out
    // before the manager is destroyed.
    runtime.SetService<kit::tween::TweenManager>(nullptr);
}

TEST_F(CustomSelectableTest, SliderKeepsTheStockValueRulesAndStepsAlongItsAxis) {
    CustomSlider& slider = Add<CustomSlider>("Slider", 0.0f, 0.0f);
    // Gives the slider a real neighbour on its right, so that the null result further down comes
    // from the slider's own rule and not from an empty scene.
    Add<CustomSelectable>("Beside", 300.0f, 0.0f);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider.SetValue(2.5f);   // halves round to the even neighbour
    slider.SetValue(2.0f);   // equal: nothing
    slider.SetValue(42.0f);  // clamped
    // Moves the value to 5 without an entry in the list, which therefore holds just 2 (from 2.5)
    // and 10 (from 42, the maximum).
    slider.SetValueWithoutNotify(5.0f);
    EXPECT_EQ(values, (std::vector<float>{2.0f, 10.0f}));

    // Automatic navigation: no neighbour along the axis, even when that way is forced.
    slider.SetAutomaticNavigationDirection(Direction::Right);
    EXPECT_EQ(slider.FindSelectableOnRight(), nullptr);
    engine::AxisEventData right = Move(engine::EMoveDirection::Right);
    // With no neighbour along its axis, the slider turns the move into a change of value. Whole
    // numbers make the step 1, so 5 becomes 6.
    slider.OnMove(right);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
}

TEST_F(CustomSelectableTest, TogglesInACustomGroupKeepOneOnAndStreamTheirValue) {
    engine::GameObject& groupObject = runtime.CreateGameObject("Group", &canvas->GetTransform());
    CustomToggleGroup& group = groupObject.AddComponent<CustomToggleGroup>();
    CustomToggle& a = Add<CustomToggle>("A", 0.0f, 0.0f);
    CustomToggle& b = Add<CustomToggle>("B", 0.0f, -100.0f);
    a.SetGroup(&group);
    b.SetGroup(&group);
    EXPECT_EQ(a.group(), &group);
    // Switched on before anyone subscribes, so the first value in the stream can only be the
    // current state and not a change.
    a.SetIsOn(true);

    std::vector<bool> seen;
    kit::rx::Disposable link = CustomUIComponentExtensions::OnValueChangedAsObservable(a).Subscribe(
        [&](bool on) { seen.push_back(on); });
    EXPECT_EQ(seen, (std::vector<bool>{true})) << "a new subscriber first gets the current value";

    b.SetIsOn(true);
    // Nobody touched A directly: the group switched it off when B went on, and that change reaches
    // A's stream like one made by hand.
    EXPECT_FALSE(a.IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // B is the only toggle on, so the group refuses the change. Switching on another toggle is
    // what turns B off.
    b.SetIsOn(false);
    EXPECT_TRUE(b.IsOn()) << "the last one on stays on without switch-off";
    EXPECT_EQ(group.GetFirstActiveToggle(), &b);
}

}  // namespace
}  // namespace game::testing
