/*
 * A slider is built from plain rectangles and then changed by setters, pointer drags and arrow
 * keys. Each route ends in one value, which is clamped to the range, shown through the anchors of
 * the fill and the handle, and reported to listeners when it changes. The fixture collects those
 * reports in a list, so tests can check the notifications as well as the value. Unless a test
 * raises the maximum, the range is 0 to 1, and over the 400 px track one pixel is worth 0.0025.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiObservables.h"

namespace engine::testing {
namespace {

// A 400 x 40 slider at the screen's centre with a fill area and a handle slide area that both
// span it, as stock sliders are built.
class SliderTest : public UiFixture {
protected:
    SliderTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {
        Image& back = MakeImage(canvas.GetGameObject(), "Slider", Vector2::Zero(), {400.0f, 40.0f});
        RectTransform& fillArea = MakeRect(back, "FillArea", Vector2::Zero(), Vector2::Zero());
        fillArea.StretchToParent();
        // With no size of its own the fill is exactly the area between its anchors, so at 0.25 it
        // covers 100 of the 400 px.
        fill = &MakeRect(fillArea, "Fill", Vector2::Zero(), Vector2::Zero());
        RectTransform& slideArea =
            MakeRect(back, "HandleSlideArea", Vector2::Zero(), Vector2::Zero());
        slideArea.StretchToParent();
        // The 20 px are the handle's width; the zero height is added to anchors that span the
        // slide area, which gives the full height.
        handle = &MakeRect(slideArea, "Handle", Vector2::Zero(), {20.0f, 0.0f});
        handle->GetGameObject().AddComponent<Image>();
        slider = &back.GetGameObject().AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // The listener captures the fixture, whose list it appends to during the test.
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
    }

    EventSystem& events;
    Canvas& canvas;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnChange) {
    // The maximum goes up first, since 4.2 would otherwise be clamped to 1.
    slider->SetMaxValue(10.0f);
    slider->SetValue(4.2f);
    slider->SetValue(4.2f);
    slider->SetValue(25.0f);
    EXPECT_EQ(values, (std::vector<float>{4.2f, 10.0f})) << "an equal value raises nothing";
    slider->SetWholeNumbers(true);
    slider->SetValue(2.5f);
    EXPECT_EQ(slider->Value(), 2.0f) << "halves round to the even neighbour";
    slider->SetValue(3.5f);
    EXPECT_EQ(slider->Value(), 4.0f);
    values.clear();
    slider->SetValueWithoutNotify(7.0f);
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);
    // The value is 7 here, set silently, so the new minimum of 8 forces a change and that change
    // is reported.
    slider->SetMinValue(8.0f);
    EXPECT_EQ(slider->Value(), 8.0f) << "a new minimum pulls the value in";
    EXPECT_EQ(values, (std::vector<float>{8.0f}));
}

TEST_F(SliderTest, TheFillAndTheHandleShowTheValue) {
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 1.0f));
    EXPECT_EQ(handle->AnchorMin(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(handle->AnchorMax(), Vector2(0.25f, 1.0f));
    // Reversed, positions are measured from the right: 1 - 0.25 = 0.75, and the fill runs from
    // there to 1.
    slider->SetDirection(ESliderDirection::RightToLeft);
    EXPECT_EQ(fill->AnchorMin(), Vector2(0.75f, 0.0f));
    EXPECT_EQ(fill->AnchorMax(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(handle->AnchorMin(), Vector2(0.75f, 0.0f));
}

TEST_F(SliderTest, PressingAndDraggingMapThePointerToTheValueAtOnce) {
    const Vector2 center = CenterOf(*slider);
    // 100 px left of the centre is 100 px from the left edge, and 100 / 400 = 0.25. At -98 it is
    // 102 / 400 = 0.255, and at +500 the result is clamped to 1.
    Down(center + Vector2{-100.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f) << "a press on the track jumps there";
    MoveTo(center + Vector2{-98.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 0.255f) << "a 2 px drag moves it: sliders need no threshold";
    MoveTo(center + Vector2{500.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Up(center + Vector2{500.0f, 0.0f});

    slider->SetValue(0.5f);
    Down(center + Vector2{5.0f, 0.0f});  // on the handle, 5 px right of its centre
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "grabbing the handle does not jump";
    // Less the 5 px grab offset, the handle's centre goes to +40, and 240 / 400 = 0.6. Without the
    // offset it would be 245 / 400 = 0.6125.
    MoveTo(center + Vector2{45.0f, 0.0f});
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f) << "the grab offset is kept";
}

TEST_F(SliderTest, MovesStepAlongTheAxisAndNavigateAcrossIt) {
    Button& above = MakeButton(canvas.GetGameObject(), "Above", {0.0f, 200.0f});
    events.SetSelectedGameObject(&slider->GetGameObject());
    slider->SetValue(0.5f);
    PressKey(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f) << "a tenth of the range";
    PressKey(SDLK_LEFT);
    PressKey(SDLK_LEFT);
    EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
    slider->SetDirection(ESliderDirection::RightToLeft);
    PressKey(SDLK_RIGHT);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f) << "reversed, right moves towards the minimum";
    EXPECT_EQ(slider->FindSelectableOnRight(), nullptr)
        << "automatic navigation has no neighbour on the axis";
    // Up lies across the slider's axis, so it moves the selection instead of the value.
    PressKey(SDLK_UP);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &above.GetGameObject());

    Navigation explicitly;
    explicitly.Mode = ENavigationMode::Explicit;
    explicitly.SelectOnRight = &above;
    slider->SetNavigation(explicitly);
    // The Up key moved the selection to the button, so the slider has to be selected again before
    // it can receive the next key.
    events.SetSelectedGameObject(&slider->GetGameObject());
    PressKey(SDLK_RIGHT);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &above.GetGameObject())
        << "an explicit neighbour wins";
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
}

TEST_F(SliderTest, WholeNumbersStepByOne) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(5.0f);
    events.SetSelectedGameObject(&slider->GetGameObject());
    PressKey(SDLK_RIGHT);
    EXPECT_EQ(slider->Value(), 6.0f);
}

TEST_F(SliderTest, ChangingTheAxisWithLayoutsTransposesTheRectangles) {
    RectTransform& own = *slider->GetGameObject().GetComponent<RectTransform>();
    own.SetPivot({0.2f, 0.5f});
    // The second argument asks for the layout change: x and y swap in the size, the pivot and the
    // handle's size, so 400 x 40 becomes 40 x 400.
    slider->SetDirection(ESliderDirection::BottomToTop, true);
    EXPECT_EQ(own.SizeDelta(), Vector2(40.0f, 400.0f));
    EXPECT_EQ(own.Pivot(), Vector2(0.5f, 0.2f));
    EXPECT_EQ(handle->SizeDelta(), Vector2(0.0f, 20.0f));
    // The axis stays vertical, so nothing is swapped; the pivot moves from 0.2 to 1 - 0.2 = 0.8.
    slider->SetDirection(ESliderDirection::TopToBottom, true);
    EXPECT_EQ(own.Pivot(), Vector2(0.5f, 0.8f)) << "reversing mirrors along the axis";
}

TEST_F(SliderTest, TheValueStreamStartsWithTheCurrentValue) {
    slider->SetValue(0.3f);
    std::vector<float> seen;
    // Declared after the list, the link is destroyed before the list its callback writes to.
    kit::rx::Disposable link =
        OnValueChangedAsObservable(*slider).Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(0.9f);
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.9f}));
}

}  // namespace
}  // namespace engine::testing
