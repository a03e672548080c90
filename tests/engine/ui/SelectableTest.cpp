/*
 * Drives a selectable control with pointer moves, presses, selection changes and interaction
 * switches, and checks the state it reaches and how that state looks. Input arrives one frame at a
 * time: the event system reacts during the scene update, then the tweens advance the fades. A
 * derived control logs its transitions, so a test can check the path as well as the final state.
 * Tint, outline and scale are temporary marks that must give way to the control's own values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::testing {
namespace {

// Records every state transition, as a derived control's hook would see them.
class WatchedSelectable : public DerivedComponent<WatchedSelectable, Selectable> {
public:
    std::vector<ESelectionState> States;

protected:
    // The base call keeps the real visuals working for the tests that look at them. Calls are
    // logged, not changes, so a transition to the state already held adds another entry.
    void DoStateTransition(ESelectionState state, bool instant) override {
        Selectable::DoStateTransition(state, instant);
        States.push_back(state);
    }
};

class SelectableTest : public UiFixture {
protected:
    SelectableTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {
        // Centred on the 540 x 960 screen, it covers x 170 to 370 and y 430 to 530, so the point
        // (5, 5) used below is outside.
        image = &MakeImage(canvas.GetGameObject(), "Control", Vector2::Zero(), {200.0f, 100.0f});
        control = &image->GetGameObject().AddComponent<WatchedSelectable>();
        // Red differs in all five colours, so a settled tint tells which state it came from; only
        // Disabled has an alpha below 1.
        ColorBlock colors;
        colors.NormalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        colors.HighlightedColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
        colors.PressedColor = Color(0.4f, 0.4f, 0.4f, 1.0f);
        colors.SelectedColor = Color(0.6f, 0.6f, 0.6f, 1.0f);
        colors.DisabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
        colors.FadeDuration = 0.1f;
        control->SetColors(colors);
        // Drops whatever the setup itself logged, so each test starts from an empty list.
        control->States.clear();
    }
    // Ten frames of 1/60 s are about 0.17 s, enough to finish the 0.1 s fade.
    void Settle() { Idle(10); }

    EventSystem& events;
    Canvas& canvas;
    Image* image = nullptr;
    WatchedSelectable* control = nullptr;
};

TEST_F(SelectableTest, PointerAndSelectionDriveTheState) {
    EXPECT_EQ(control->TargetGraphic(), image) << "the graphic on the object is the default target";
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Normal);
    MoveTo(CenterOf(*control));
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Highlighted);
    Down(CenterOf(*control));
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Pressed);
    Up(CenterOf(*control));
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Selected) << "a press selects";
    MoveTo({5.0f, 5.0f});
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Selected)
        << "the selection outlives the hover";
    // The pointer is already outside, so losing the selection leads to Normal and not back to
    // Highlighted.
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Normal);
    // The press selects first (Selected), then holds (Pressed).
    EXPECT_EQ(control->States,
              (std::vector<ESelectionState>{ESelectionState::Highlighted, ESelectionState::Selected,
                                            ESelectionState::Pressed, ESelectionState::Selected,
                                            ESelectionState::Selected, ESelectionState::Normal}));
}

TEST_F(SelectableTest, TintsFadeOverTheFadeDuration) {
    MoveTo(CenterOf(*control));
    // With the frame run by MoveTo this makes two, about 0.033 s of the 0.1 s fade.
    Idle(1);
    EXPECT_GT(image->Tint().r, 0.81f) << "a 0.1 s fade is not over after two frames";
    EXPECT_LT(image->Tint().r, 0.99f) << "but it is under way";
    Settle();
    EXPECT_NEAR(image->Tint().r, 0.8f, 1e-4f);
    EXPECT_EQ(image->GetColor(), Color::White()) << "the tint lies over the colour, which stays";
    EXPECT_NEAR(image->DrawColor().g, 0.8f, 1e-4f);
}

TEST_F(SelectableTest, DisablingTintsAtOnceAndIgnoresThePointer) {
    events.SetSelectedGameObject(&control->GetGameObject());
    control->SetInteractable(false);
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr)
        << "a disabled control gives up the selection";
    EXPECT_EQ(control->CurrentSelectionState(), ESelectionState::Disabled);
    Settle();
    EXPECT_NEAR(image->Tint().a, 0.5f, 1e-4f);
    // Cleared after the switch to Disabled, so an empty list speaks for the click alone.
    control->States.clear();
    Click(CenterOf(*control));
    EXPECT_TRUE(control->States.empty()) << "pointer events do not transition a disabled control";
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
}

TEST_F(SelectableTest, ACanvasGroupAboveSwitchesInteraction) {
    CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Idle(1);
    // IsInteractable takes the groups above into account, while Interactable is the control's own
    // flag, which a group leaves alone.
    EXPECT_FALSE(control->IsInteractable());
    EXPECT_TRUE(control->Interactable());
    EXPECT_EQ(control->States.back(), ESelectionState::Disabled);
    group.SetInteractable(true);
    Idle(1);
    EXPECT_EQ(control->States.back(), ESelectionState::Normal);

    RectTransform& inner = MakeRect(canvas, "Inner", Vector2::Zero(), {10.0f, 10.0f});
    // The control now sits below Inner, so Inner's group comes between it and the canvas group.
    control->GetTransform().SetParent(&inner.GetTransform());
    group.SetInteractable(false);
    inner.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_TRUE(control->IsInteractable())
        << "a group that ignores its parents shields what is below";
}

TEST_F(SelectableTest, SwitchingTheControlOffClearsItsState) {
    MoveTo(CenterOf(*control));
    Down(CenterOf(*control));
    // Lets the pressed tint settle at 0.4, so the white read below must come from a reset. No
    // frame runs after SetActive(false), so that reset cannot be a fade.
    Settle();
    control->GetGameObject().SetActive(false);
    EXPECT_FALSE(control->IsPointerDown());
    EXPECT_FALSE(control->IsPointerInside());
    EXPECT_EQ(image->Tint(), Color::White());
    control->GetGameObject().SetActive(true);
    EXPECT_TRUE(control->HasSelection()) << "it is still the event system's selected object";
}

TEST_F(SelectableTest, ASelectedRoundedControlShowsARingAndGivesItsOwnOutlineBack) {
    // The selection must show on every button colour, so it is a ring and a size, not a tint.
    image->SetKind(EImageKind::RoundedRect);
    // Set before the selection, since these are the values the control has to give back.
    image->SetOutlineWidth(2.0f);
    image->SetOutlineColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    events.SetSelectedGameObject(&control->GetGameObject());
    EXPECT_GE(image->OutlineWidth(), Selectable::SelectedRingWidth);
    EXPECT_EQ(image->OutlineColor(), Selectable::SelectedRingColor);
    EXPECT_GE(Selectable::DefaultSelectedScale, 1.05f);
    Down(CenterOf(*control));
    EXPECT_GE(image->OutlineWidth(), Selectable::SelectedRingWidth) << "pressed, it stays marked";
    Up(CenterOf(*control));
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(image->OutlineWidth(), 2.0f);
    EXPECT_EQ(image->OutlineColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));

    // Here the selection is not cleared first: going inactive must restore the outline by itself.
    events.SetSelectedGameObject(&control->GetGameObject());
    control->GetGameObject().SetActive(false);
    EXPECT_EQ(image->OutlineWidth(), 2.0f) << "switched off, it rests";
    // The stock colours leave the control's own colour alone when it is selected.
    EXPECT_EQ(ColorBlock{}.SelectedColor, ColorBlock{}.NormalColor);
}

TEST_F(SelectableTest, ASelectedControlGrowsAndGivesItsSizeBackOnceDeselected) {
    const Vector3 rest = control->GetTransform().LocalScale();
    events.SetSelectedGameObject(&control->GetGameObject());
    EXPECT_NEAR(control->GetTransform().LocalScale().x, rest.x * Selectable::DefaultSelectedScale,
                1e-5f);
    // Growth must start from the resting size: at a scale of 1.05, growing again from the current
    // size would give 1.1025.
    Down(CenterOf(*control));
    EXPECT_NEAR(control->GetTransform().LocalScale().x, rest.x * Selectable::DefaultSelectedScale,
                1e-5f)
        << "a press keeps the selected size, growing only once";
    Up(CenterOf(*control));
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(control->GetTransform().LocalScale(), rest);
    events.SetSelectedGameObject(&control->GetGameObject());
    control->GetGameObject().SetActive(false);
    EXPECT_EQ(control->GetTransform().LocalScale(), rest) << "switched off, it rests";
}

}  // namespace
}  // namespace engine::testing
