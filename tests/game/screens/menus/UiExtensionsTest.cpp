// The shared UI operations: panel slides with the default ease, bounds seen from another
// rectangle, scroll distances and scrolling an item to the middle, and asking a question.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/menus/ConsentWindow.h"
#include "game/screens/menus/SignalQuestionChoice.h"
#include "game/screens/menus/UiExtensions.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Checks the shared UI helpers on real rectangles under an overlay canvas, so that the expected
// numbers follow from the layout and can be worked out by hand. MakeRect places the rectangles,
// and the fixtures derived from this one add the slide parameters or a scrollable list. Animated
// helpers are started, then driven with Tween to the half or the end of their duration and
// compared with the computed position. The question test needs no layout; it listens on the signal
// bus for what is sent and in which order.
class UiExtensionsTest : public MenusFixture {
protected:
    UiExtensionsTest() {
        // An overlay canvas of one unit per pixel over the 540 x 960 screen.
        overlay = &runtime.CreateGameObject("Overlay");
        engine::RequireRectTransform(*overlay);
        overlay->AddComponent<engine::Canvas>();
    }

    // Position and size are set under the default anchors. ScrollTest changes the anchors
    // afterwards and relies on the stored numbers staying the same, to be measured from the new
    // anchors.
    engine::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject& o = runtime.CreateGameObject(name, &parent.GetTransform());
        engine::RectTransform& rect = engine::RequireRectTransform(o);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    engine::GameObject* overlay = nullptr;
};

// ---- Slides -------------------------------------------------------------------------------

struct Slide {
    // -1 or 1; multiplied by 3000 it gives the off-side x position.
    int Side;
    bool RuntimeTweens;  // the overload that finds the tween manager through the scene
};

// The overload without a manager argument finds the one the fixture registered with the runtime,
// which is the same object, so Tween drives both kinds.
class PanelSlideTest : public UiExtensionsTest, public ::testing::WithParamInterface<Slide> {};

TEST_P(PanelSlideTest, TweenToCenterStartsOffSideAndEasesOutToZero) {
    const Slide c = GetParam();
    engine::RectTransform& panel = MakeRect(*overlay, "Panel", {50.0f, 120.0f}, {400.0f, 300.0f});
    const kit::tween::Tween tween = c.RuntimeTweens
                                        ? UiExtensions::TweenToCenter(panel, 0.7f, c.Side)
                                        : UiExtensions::TweenToCenter(tweens, panel, 0.7f, c.Side);
    EXPECT_TRUE(tween.IsActive());
    // The panel jumps to the side as soon as the call is made, before the clock moves. Its old x
    // of 50 is dropped while its y is kept.
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(c.Side * 3000.0f, 120.0f));
    Tween(0.35f);
    // Half the time: progress 0.5 * (2 - 0.5) = 0.75 of the way.
    EXPECT_NEAR(panel.AnchoredPosition().x, c.Side * 750.0f, 0.5f);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, 120.0f);
    Tween(0.35f);
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(0.0f, 120.0f));
    EXPECT_FALSE(tween.IsActive());
}

TEST_P(PanelSlideTest, TweenToSideLeavesFromWhereThePanelIs) {
    const Slide c = GetParam();
    engine::RectTransform& panel = MakeRect(*overlay, "Panel", {40.0f, -60.0f}, {400.0f, 300.0f});
    if (c.RuntimeTweens) {
        UiExtensions::TweenToSide(panel, 0.7f, c.Side);
    } else {
        UiExtensions::TweenToSide(tweens, panel, 0.7f, c.Side);
    }
    // Unlike TweenToCenter, this slide starts without a jump: the panel stays put until the clock
    // moves.
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(40.0f, -60.0f));
    Tween(0.35f);
    // For side 1 this is 40 + 2960 * 0.75 = 2260, and for side -1 it is 40 - 3040 * 0.75 = -2240.
    EXPECT_NEAR(panel.AnchoredPosition().x, 40.0f + (c.Side * 3000.0f - 40.0f) * 0.75f, 0.5f);
    Tween(0.35f);
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(c.Side * 3000.0f, -60.0f));
}

INSTANTIATE_TEST_SUITE_P(Sides, PanelSlideTest,
                         ::testing::Values(Slide{-1, false}, Slide{1, false}, Slide{1, true},
                                           Slide{-1, true}));

TEST_F(UiExtensionsTest, WithoutATweenManagerPanelsLandAtOnce) {
    // Takes away the manager the fixture registered. The slides must then put the panel straight
    // at its end position and return an inactive tween, so a panel isn't left halfway.
    runtime.SetService<kit::tween::TweenManager>(nullptr);
    engine::RectTransform& panel = MakeRect(*overlay, "Panel", {50.0f, 120.0f}, {400.0f, 300.0f});
    EXPECT_FALSE(UiExtensions::TweenToCenter(panel, 0.7f, 1).IsActive());
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(0.0f, 120.0f));
    EXPECT_FALSE(UiExtensions::TweenToSide(panel, 0.7f, -1).IsActive());
    EXPECT_EQ(panel.AnchoredPosition(), engine::Vector2(-3000.0f, 120.0f));
}

// ---- Bounds -------------------------------------------------------------------------------

TEST_F(UiExtensionsTest, BoundsOfAMissingSourceAreEmptyAtTheOrigin) {
    engine::RectTransform& target = MakeRect(*overlay, "Target", {0.0f, 0.0f}, {100.0f, 100.0f});
    // A null source is allowed and gives a default box; the target is a reference and always
    // needed.
    EXPECT_EQ(UiExtensions::TransformBoundsTo(nullptr, target), UiBox{});
}

TEST_F(UiExtensionsTest, BoundsAreMeasuredInTheTargetsLocalSpace) {
    engine::RectTransform& source = MakeRect(*overlay, "Source", {30.0f, 40.0f}, {100.0f, 50.0f});
    engine::RectTransform& target = MakeRect(*overlay, "Target", {-100.0f, 0.0f}, {200.0f, 200.0f});
    UiBox box = UiExtensions::TransformBoundsTo(&source, target);
    // Seen from the target's centre at x = -100, the source's centre at x = 30 lies 30 + 100 = 130
    // to the right.
    EXPECT_EQ(box.Center, engine::Vector3(130.0f, 40.0f, 0.0f));
    EXPECT_EQ(box.Size, engine::Vector3(100.0f, 50.0f, 0.0f));

    // One local unit of the target now covers two of the canvas, so every measure halves: 130
    // becomes 65 and the width 100 becomes 50.
    target.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    box = UiExtensions::TransformBoundsTo(&source, target);
    EXPECT_EQ(box.Center, engine::Vector3(65.0f, 20.0f, 0.0f));
    EXPECT_EQ(box.Size, engine::Vector3(50.0f, 25.0f, 0.0f));
}

// ---- Scrolling ----------------------------------------------------------------------------

class ScrollTest : public UiExtensionsTest {
protected:
    ScrollTest() {
        engine::RectTransform& viewport =
            MakeRect(*overlay, "List", {0.0f, 0.0f}, {200.0f, 300.0f});
        scroll = &viewport.GetGameObject().AddComponent<engine::ScrollRect>();
        content = &MakeRect(viewport.GetGameObject(), "Content", {0.0f, 0.0f}, {200.0f, 900.0f});
        // Hung from the viewport's top edge: at the top the normalised position is 1.
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        // With the pivot on the top edge, an anchored position of zero lays the content's top on
        // the viewport's top. A centred pivot would leave half of the content above it.
        content->SetPivot({0.5f, 1.0f});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Clamping keeps the content's ends from being pulled inside the viewport, which the cases
        // that can't be centred depend on.
        scroll->SetMovementType(engine::EScrollMovementType::Clamped);
    }

    /// An item of the list whose centre lies fromTop units below the content's top edge.
    engine::RectTransform& Item(float fromTop) {
        // The y axis points up, so a distance below the top edge is negative. The pivot stays in
        // the middle, which makes this the position of the item's centre.
        engine::RectTransform& item =
            MakeRect(content->GetGameObject(), "Item", {0.0f, -fromTop}, {200.0f, 100.0f});
        item.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        return item;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

// The result keeps the sign of the distance: 150 / 600 = 0.25 and -600 / 600 = -1.
TEST_F(ScrollTest, DistancesAreShareOfTheScrollableRange) {
    // 900 units of content in 300 of viewport: 600 to scroll.
    EXPECT_FLOAT_EQ(
        UiExtensions::NormalizeScrollDistance(*scroll, engine::ERectAxis::Vertical, 150.0f), 0.25f);
    EXPECT_FLOAT_EQ(
        UiExtensions::NormalizeScrollDistance(*scroll, engine::ERectAxis::Vertical, -600.0f),
        -1.0f);
}

TEST_F(ScrollTest, ContentAsWideAsTheViewportDoesNotScroll) {
    for (float distance : {0.0f, 50.0f, -300.0f}) {
        // Content and viewport are both 200 wide, so the range is zero and a plain division would
        // give infinity or NaN.
        const float change =
            UiExtensions::NormalizeScrollDistance(*scroll, engine::ERectAxis::Horizontal, distance);
        EXPECT_EQ(change, 0.0f) << distance;
    }
}

struct CenterCase {
    float FromTop;
    float Position;  // the vertical normalised position it scrolls to
    bool Centred;    // false where the content's end stops it short of the middle
};

class ScrollToCenterTest : public ScrollTest, public ::testing::WithParamInterface<CenterCase> {};

TEST_P(ScrollToCenterTest, BringsTheItemToTheMiddleWithinTheContent) {
    const CenterCase c = GetParam();
    engine::RectTransform& item = Item(c.FromTop);
    // The expected positions assume a list that starts at its top.
    ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    const kit::tween::Tween tween =
        UiExtensions::ScrollToCenter(*scroll, item, 0.5f, engine::ERectAxis::Vertical);
    EXPECT_TRUE(tween.IsActive());
    Tween(0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.Position, 1e-4f);
    // Measured in the viewport's local space, whose origin is its centre, so a centred item has y
    // = 0.
    const float itemCentre = UiExtensions::TransformBoundsTo(&item, scroll->ViewRect()).Center.y;
    if (c.Centred) {
        EXPECT_NEAR(itemCentre, 0.0f, 0.01f);
    } else {
        EXPECT_GT(std::abs(itemCentre), 1.0f);
    }
}

// The position is 1 - (FromTop - 150) / 600, held within 0 to 1, where 150 is half the viewport.
// For 300 that is 1 - 150 / 600 = 0.75. For 850 it would be below 0 and for 50 above 1, so the
// list stops at its end and the item stays 100 units off the middle.
INSTANTIATE_TEST_SUITE_P(Items, ScrollToCenterTest,
                         ::testing::Values(CenterCase{450.0f, 0.5f, true},
                                           CenterCase{300.0f, 0.75f, true},
                                           CenterCase{850.0f, 0.0f, false},
                                           CenterCase{50.0f, 1.0f, false}));

// ---- Questions ----------------------------------------------------------------------------

TEST_F(UiExtensionsTest, OpenQuestionPopUpHandsTheQuestionOverThenOpensThePopUp) {
    // Declares the window signals, which has to happen before the subscription to
    // SignalOpenWindow; the scope itself isn't started.
    Install();
    // Both handlers write to this one list, so it also records which signal came first.
    std::vector<std::string> heard;
    std::function<void(bool)> action;
    kit::rx::Disposable questions =
        bus.Subscribe<SignalQuestionChoice>([&](const SignalQuestionChoice& s) {
            heard.push_back("question " + s.Title);
            action = s.Action;
        });
    kit::rx::Disposable opens =
        bus.Subscribe<SignalOpenWindow>(EWindowLayer::Local, [&](const SignalOpenWindow& s) {
            // The type is tested before it is read, so a signal without one counts as "open
            // other".
            heard.push_back(s.Type && *s.Type == WindowType::Of<ConsentWindow>() ? "open consent"
                                                                                 : "open other");
        });
    bool answer = false;
    UiExtensions::OpenQuestionPopUp(bus, "Quit?", [&](bool yes) { answer = yes; });
    EXPECT_EQ(heard, (std::vector<std::string>{"question Quit?", "open consent"}));
    // Calling an empty std::function throws, so the test stops here if no action was handed over.
    ASSERT_TRUE(action);
    // Answering through the stored action must reach the callback passed to OpenQuestionPopUp.
    action(true);
    EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace game::testing
