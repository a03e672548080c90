/*
 * Checks where rectangles end up on screen from their anchors, pivot, position and size. Most
 * tests build rectangles on a canvas, change the screen, the parent or the rectangle itself, and
 * compare opposite corners through ExpectCorners. Coordinates are pixels counted from the bottom
 * left, and the screen starts at 540 x 960. Where no scaler is added, one canvas unit is one
 * pixel.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

// SizeDelta is added to the distance between the anchors. With both anchors at one point it is the
// size itself; with anchors stretched over a 1080 wide parent, -40 gives a width of 1040.
struct Layout {
    const char* Name;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    Vector2 Pivot;
    Vector2 Position;
    Vector2 SizeDelta;
};

struct Expected {
    int ScreenWidth;
    int ScreenHeight;
    Vector2 BottomLeft;
    Vector2 TopRight;
};

// One layout with its expected corners on four screens. The test loop walks E by index up to 4, so
// each row must fill all four entries.
struct LayoutCase {
    Layout L;
    Expected E[4];
};

// Laid out on the 1080 x 1920 reference canvas (matching width and height half each); the
// expected corners are pixels on 540x960, 1080x1920, 1440x2560 and a 1920x1080 landscape screen.
const LayoutCase kLayouts[] = {
    {{"PinnedCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}},
     {{540, 960, {220.0f, 455.0f}, {320.0f, 505.0f}},
      {1080, 1920, {440.0f, 910.0f}, {640.0f, 1010.0f}},
      {1440, 2560, {586.667f, 1213.333f}, {853.333f, 1346.667f}},
      {1920, 1080, {860.0f, 490.0f}, {1060.0f, 590.0f}}}},
    {{"StretchedWithInsets",
      {0.0f, 0.0f},
      {1.0f, 1.0f},
      {0.5f, 0.5f},
      {0.0f, 0.0f},
      {-40.0f, -60.0f}},
     {{540, 960, {10.0f, 15.0f}, {530.0f, 945.0f}},
      {1080, 1920, {20.0f, 30.0f}, {1060.0f, 1890.0f}},
      {1440, 2560, {26.667f, 40.0f}, {1413.333f, 2520.0f}},
      {1920, 1080, {20.0f, 30.0f}, {1900.0f, 1050.0f}}}},
    {{"TopLeftCorner", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -60.0f}, {300.0f, 120.0f}},
     {{540, 960, {20.0f, 870.0f}, {170.0f, 930.0f}},
      {1080, 1920, {40.0f, 1740.0f}, {340.0f, 1860.0f}},
      {1440, 2560, {53.333f, 2320.0f}, {453.333f, 2480.0f}},
      {1920, 1080, {40.0f, 900.0f}, {340.0f, 1020.0f}}}},
    {{"BottomBar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {-100.0f, 200.0f}},
     {{540, 960, {25.0f, 25.0f}, {515.0f, 125.0f}},
      {1080, 1920, {50.0f, 50.0f}, {1030.0f, 250.0f}},
      {1440, 2560, {66.667f, 66.667f}, {1373.333f, 333.333f}},
      {1920, 1080, {50.0f, 50.0f}, {1870.0f, 250.0f}}}},
};

class RectTransformTest : public UiFixture {
protected:
    // A match of 0.5 makes the scale the geometric mean of the width and height ratios. For 1920 x
    // 1080 that is the square root of 1.7778 x 0.5625, which is 1, so the landscape figures keep
    // their reference sizes.
    Canvas& MakeScaledCanvas() {
        Canvas& canvas = MakeCanvas();
        canvas.GetGameObject().AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
        return canvas;
    }
    // Position and size are given before the anchors and pivot. The expected corners depend on the
    // later setters leaving both values as they are and moving the rectangle instead.
    RectTransform& MakeLaidOut(GameObject& parent, const Layout& l) {
        RectTransform& rect = MakeRect(parent, l.Name, l.Position, l.SizeDelta);
        rect.SetAnchors(l.AnchorMin, l.AnchorMax);
        rect.SetPivot(l.Pivot);
        return rect;
    }
};

// Corner 0 is the bottom left and corner 2 the top right, which is enough to fix an unrotated
// rectangle. The tolerance of 0.01 leaves room for expected values rounded to three decimals.
void ExpectCorners(const RectTransform& rect, Vector2 bottomLeft, Vector2 topRight,
                   const std::string& what) {
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, bottomLeft.x, 0.01f) << what;
    EXPECT_NEAR(corners[0].y, bottomLeft.y, 0.01f) << what;
    EXPECT_NEAR(corners[2].x, topRight.x, 0.01f) << what;
    EXPECT_NEAR(corners[2].y, topRight.y, 0.01f) << what;
}

TEST_F(RectTransformTest, LayoutsHoldOnEveryScreen) {
    Canvas& canvas = MakeScaledCanvas();
    // The rectangles are made once, before any screen change, so the loop below also proves that
    // existing ones are laid out again. TopLeftCorner on 540 x 960, at scale 0.5: left is 40 x 0.5
    // = 20, top is 960 - 30 = 930, and 150 x 60 pixels from there give (170, 870).
    for (const LayoutCase& c : kLayouts) {
        MakeLaidOut(canvas.GetGameObject(), c.L);
    }
    for (int s = 0; s < 4; ++s) {
        for (const LayoutCase& c : kLayouts) {
            const Expected& e = c.E[s];
            SetScreen(e.ScreenWidth, e.ScreenHeight);
            const RectTransform& rect = *canvas.GetTransform()
                                             .Find(c.L.Name)
                                             ->GetGameObject()
                                             .GetComponent<RectTransform>();
            ExpectCorners(rect, e.BottomLeft, e.TopRight,
                          std::string(c.L.Name) + " on " + std::to_string(e.ScreenWidth) + "x" +
                              std::to_string(e.ScreenHeight));
        }
    }
}

// The child has no size of its own and takes the left half of the panel through its anchors. The
// panel first spans 70 to 470, so the child ends at 270. Shrunk to 200 wide, the panel starts at
// 170 and the child still ends at the centre.
TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {0.0f, 0.0f}, {400.0f, 200.0f});
    RectTransform& leftHalf = MakeRect(panel, "LeftHalf", Vector2::Zero(), Vector2::Zero());
    leftHalf.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    ExpectCorners(leftHalf, {70.0f, 380.0f}, {270.0f, 580.0f}, "before");

    panel.SetSizeDelta({200.0f, 100.0f});
    ExpectCorners(leftHalf, {170.0f, 430.0f}, {270.0f, 530.0f}, "after the parent shrank");
    SetScreen(1000, 1000);
    ExpectCorners(leftHalf, {400.0f, 450.0f}, {500.0f, 550.0f}, "after the screen changed");
}

TEST_F(RectTransformTest, TheTransformHoldsThePivotsPlace) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Panel", {10.0f, 20.0f}, {100.0f, 100.0f});
    panel.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The anchors are at the canvas's bottom left, but the local position counts from its pivot in
    // the centre: 10 - 270 = -260 and 20 - 480 = -460. On the 1000 x 800 screen the same place
    // becomes 10 - 500 = -490 and 20 - 400 = -380.
    EXPECT_EQ(panel.GetTransform().LocalPosition(), Vector3(-260.0f, -460.0f, 0.0f));
    EXPECT_EQ(panel.GetTransform().Position(), Vector3(10.0f, 20.0f, 0.0f));

    SetScreen(1000, 800);  // a new screen reaches the transform with the next layout pass
    canvas.UpdateLayout();
    EXPECT_EQ(panel.GetTransform().Position(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(panel.GetTransform().LocalPosition(), Vector3(-490.0f, -380.0f, 0.0f));
}

TEST_F(RectTransformTest, OffsetsAndSizesMoveTheEdges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, "Rect", Vector2::Zero(), Vector2::Zero());
    rect.StretchToParent();
    rect.SetOffsetMin({10.0f, 20.0f});
    rect.SetOffsetMax({-30.0f, -40.0f});
    ExpectCorners(rect, {10.0f, 20.0f}, {510.0f, 920.0f}, "insets");
    // The size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(rect.SizeDelta(), Vector2(-40.0f, -60.0f));

    // The anchors stay stretched, so the size delta has to make up the difference to reach 100.
    // The other axis keeps its 960 - 60 = 900.
    rect.SetSizeWithCurrentAnchors(ERectAxis::Horizontal, 100.0f);
    EXPECT_NEAR(rect.GetRect().width, 100.0f, 1e-4f);
    EXPECT_NEAR(rect.GetRect().height, 900.0f, 1e-4f);
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, "Rect", Vector2::Zero(), {100.0f, 50.0f});
    rect.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The pivot at (270, 480) stays put while the size doubles to 200 x 100, so the edges move out
    // evenly on both sides.
    ExpectCorners(rect, {170.0f, 430.0f}, {370.0f, 530.0f}, "scaled");

    rect.GetTransform().SetLocalScale(Vector3::One());
    rect.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const auto corners = rect.GetWorldCorners();
    // A quarter turn: the 100 x 50 rectangle stands 50 wide and 100 high about the centre.
    float minX = corners[0].x;
    float maxY = corners[0].y;
    // The corners turn with the rectangle, so corner 0 is no longer the bottom left one and the
    // extremes have to be searched for. The expected values are 270 - 25 = 245 and 480 + 50 = 530.
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxY = std::max(maxY, c.y);
    }
    EXPECT_NEAR(minX, 245.0f, 1e-3f);
    EXPECT_NEAR(maxY, 530.0f, 1e-3f);
}

// The rectangle's pivot is at pixel (370, 480), so (380, 490) is (10, 10) in its own space. It
// spans 320 to 420 across and 455 to 505 up, which puts (330, 460) inside and (300, 480) 20 pixels
// too far left.
TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas, "Rect", {100.0f, 0.0f}, {100.0f, 50.0f});
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {380.0f, 490.0f}, local));
    EXPECT_TRUE(Vector2::Approximately(local, {10.0f, 10.0f}, 1e-3f));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {330.0f, 460.0f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {300.0f, 480.0f}));
}

TEST_F(RectTransformTest, ACameraCanvasCoversItsCamerasViewport) {
    GameObject& cameraObject = runtime.CreateGameObject("UiCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    // The viewport is given in fractions of the screen: the right half and the lower half, which
    // is 270 to 540 across and 0 to 480 up.
    camera.SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(ECanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    RectTransform& full = MakeRect(canvas, "Full", Vector2::Zero(), Vector2::Zero());
    full.StretchToParent();
    ExpectCorners(full, {270.0f, 0.0f}, {540.0f, 480.0f}, "viewport");
}

}  // namespace
}  // namespace engine::testing
