/*
 * Scrolls a long list behind a small viewport by drag, wheel, direct position and tween, and reads
 * the result from the content's anchored position. The constructor builds the chain of scroll
 * root, viewport and content. Since 600 of list pass behind 200 of view, 400 are hidden, and that
 * is the range of the anchored y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

namespace engine::testing {
namespace {

// A 200 x 200 view at the screen's centre over a 200 x 600 list that hangs from the top.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {
        RectTransform& root = MakeRect(canvas, "Scroll", Vector2::Zero(), {200.0f, 200.0f});
        RectTransform& viewport = MakeRect(root, "Viewport", Vector2::Zero(), Vector2::Zero());
        viewport.StretchToParent();
        // Fully transparent, yet it gives the pointer something to hit where the list has no items
        // of its own.
        viewport.GetGameObject().AddComponent<Image>(Color(1.0f, 1.0f, 1.0f, 0.0f));
        viewport.GetGameObject().AddComponent<RectMask2D>();
        content = &MakeRect(viewport, "Content", Vector2::Zero(), {200.0f, 600.0f});
        // Anchors and pivot at the top centre make an anchored y of 0 mean that the list's top
        // meets the viewport's top, and y grows as the list is pushed up.
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        scroll = &root.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(&viewport);
        scroll->SetHorizontal(false);
        // Clamping and no inertia keep the content exactly where the input puts it, so tests can
        // compare positions without waiting for it to settle.
        scroll->SetMovementType(EScrollMovementType::Clamped);
        scroll->SetInertia(false);
    }
    // Positive notches scroll towards the top of the list. The whole-number field loses any
    // fraction: 0.5 is sent as 0 there and as 0.5 in preciseY.
    void Wheel(float notches) {
        input.BeginFrame();
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = notches;
        e.wheel.y = static_cast<int>(notches);
        input.HandleEvent(e);
        Frame();
    }

    EventSystem& events;
    Canvas& canvas;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// 1 is the top and 0 the bottom, so y is (1 - position) x 400: a position of 0.25 gives 300.
TEST_F(ScrollRectTest, TheNormalisedPositionMeasuresTheHiddenPart) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the top of the list shows";
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "no hidden width";
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400.0f);
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
    const Vector2 center = CenterOf(*scroll);
    Down(center);
    // These 20 pixels are used up in starting the drag and do not move the content. The next move
    // therefore counts 120 - 20 = 100, and the one to 900 would give 880 but stops at 400.
    MoveTo(center + Vector2{0.0f, 20.0f});  // past the threshold: the drag begins here
    MoveTo(center + Vector2{0.0f, 120.0f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f)
        << "it follows the pointer from where the drag began";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    MoveTo(center + Vector2{30.0f, 900.0f});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400.0f) << "clamped at the bottom of the list";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "the horizontal axis is off";
    Up(center + Vector2{30.0f, 900.0f});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    // The wheel goes to what is under the pointer, so the pointer has to be over the view first.
    // Two notches down then move 60, or 30 for each notch.
    MoveTo(CenterOf(*scroll));
    Wheel(1.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "already at the top";
    Wheel(-2.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 60.0f);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewportAreNotHit) {
    Button& below = MakeButton(content->GetGameObject(), "Below", {0.0f, -250.0f});
    int clicks = 0;
    below.OnClick().AddListener([&] { ++clicks; });
    // The list's centre is at y = 280, which puts the button at 30, far under the viewport's lower
    // edge at 380. Scrolling to the end lifts it by 400 to 430, so its centre must be worked out
    // again for the second click.
    const Vector2 where = CenterOf(below);  // under the viewport's bottom edge
    Click(where);
    EXPECT_EQ(clicks, 0);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Click(CenterOf(below));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, APositionTweenScrollsThere) {
    DOVerticalNormalizedPos(tweens, *scroll, 0.5f, 0.2f);
    // Enough frames for the 0.2 s tween to run to its end, so the final value is checked and not
    // one along the way.
    Idle(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
