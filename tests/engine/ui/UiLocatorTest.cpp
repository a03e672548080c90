/*
 * Checks that a UI element can be found by name and that the point returned is its centre in
 * screen pixels. The tests build canvases with the fixture's helpers, ask UiLocator through
 * Locate, and compare the answer with hand-worked pixels or with the centre of a known rectangle.
 * The last test joins the parts: a scripted tap names a button, the locator turns the name into a
 * position, and the event system delivers the click. Canvases built in a loop stay in the scene
 * for later rounds, so element names must differ between rounds.
 */
#include "engine/ui/UiLocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputScript.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {
namespace {

class UiLocatorTest : public UiFixture {
protected:
    // The viewport is in fractions of the screen, measured from the lower left: {0.5, 0, 0.5, 0.5}
    // on 540 x 960 is the pixel block 270..540 by 0..480.
    Camera& MakeCamera(const std::string& name, Rect viewport = {0.0f, 0.0f, 1.0f, 1.0f}) {
        Camera& camera = runtime.CreateGameObject(name).AddComponent<Camera>();
        camera.SetRect(viewport);
        return camera;
    }
    // Takes the fixture's overlay canvas, hit tester included, and turns it to camera mode. Its
    // elements are then laid out in the camera's viewport and not on the whole screen.
    Canvas& MakeCameraCanvas(const std::string& name, Camera& camera, int order = 0) {
        Canvas& canvas = MakeCanvas(name, order);
        canvas.SetRenderMode(ECanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        return canvas;
    }
    GameObject& Rect(Component& parent, const std::string& name, Vector2 position,
                     Vector2 size = {40.0f, 20.0f}) {
        return MakeRect(parent, name, position, size).GetGameObject();
    }
    GameObject& Rect(GameObject& parent, const std::string& name, Vector2 position,
                     Vector2 size = {40.0f, 20.0f}) {
        return MakeRect(parent, name, position, size).GetGameObject();
    }
    std::optional<Vector2> Locate(const std::string& name) {
        return UiLocator::ScreenCentreOf(runtime, name);
    }
};

// The build step runs inside the test's loop, not when the table is made, so an element comes into
// being just before it is looked up.
struct PlacementCase {
    std::string what;
    std::function<GameObject&()> build;
    Vector2 centre;
};

TEST_F(UiLocatorTest, TheCentreIsInScreenPixelsWhereTheEventSystemHitsIt) {
    // The screen is 540 x 960; rectangles are pinned at their parent's centre.
    const std::vector<PlacementCase> cases = {
        {"overlay canvas",
         [this]() -> GameObject& {
             // From the screen's centre (270, 480): 270 + 100 = 370 and 480 - 50 = 430.
             return Rect(MakeCanvas("Overlay"), "Plain", {100.0f, -50.0f});
         },
         {370.0f, 430.0f}},
        {"scaled overlay, pivot at the corner",
         [this]() -> GameObject& {
             Canvas& canvas = MakeCanvas("Scaled");
             canvas.SetScaleFactor(2.0f);
             GameObject& o = Rect(canvas, "Cornered", {50.0f, -25.0f}, {80.0f, 40.0f});
             // With the pivot in the lower-left corner, the anchored position places that corner:
             // at scale 2 it lands on (270 + 100, 480 - 50) = (370, 430). The box is 160 x 80
             // pixels, so its centre is 80 right and 40 up, at (450, 470). A locator that returned
             // the pivot would fail here.
             o.GetComponent<RectTransform>()->SetPivot({0.0f, 0.0f});
             return o;
         },
         {450.0f, 470.0f}},
        {"camera canvas on the lower-right quarter",
         [this]() -> GameObject& {
             // The viewport covers 270..540 by 0..480 with its centre at (405, 240); the offset
             // (10, 20) gives (415, 260).
             Camera& camera = MakeCamera("Quarter", {0.5f, 0.0f, 0.5f, 0.5f});
             return Rect(MakeCameraCanvas("CameraCanvas", camera), "InCamera", {10.0f, 20.0f});
         },
         {415.0f, 260.0f}},
        {"nested under a rotated parent",
         [this]() -> GameObject& {
             GameObject& parent = Rect(MakeCanvas("Turned"), "Parent", {0.0f, 0.0f});
             // The quarter turn sends the child's offset (30, 0) to (0, 30), so its centre is
             // (270, 510) and not (300, 480).
             parent.GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
             return Rect(parent, "Child", {30.0f, 0.0f}, {10.0f, 10.0f});
         },
         {270.0f, 510.0f}},
    };
    for (const PlacementCase& c : cases) {
        const GameObject& element = c.build();
        const std::optional<Vector2> centre = Locate(element.Name());
        ASSERT_TRUE(centre.has_value()) << c.what;
        EXPECT_TRUE(Vector2::Approximately(*centre, c.centre, 1e-3f))
            << c.what << ": (" << centre->x << ", " << centre->y << ")";
        // Feeds the point back through the screen-to-rectangle test, which must agree with the
        // locator about scale, camera and rotation.
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(
            *element.GetComponent<RectTransform>(), *centre))
            << c.what;
    }
}

struct HiddenCase {
    std::string what;
    std::function<void(GameObject& element, Canvas& canvas)> hide;
};

TEST_F(UiLocatorTest, ElementsThatCannotBeSeenAreNotFound) {
    const std::vector<HiddenCase> cases = {
        {"inactive itself", [](GameObject& e, Canvas&) { e.SetActive(false); }},
        {"inactive parent", [](GameObject& e, Canvas&) { e.Parent()->SetActive(false); }},
        {"inactive canvas", [](GameObject&, Canvas& c) { c.GetGameObject().SetActive(false); }},
        {"disabled canvas", [](GameObject&, Canvas& c) { c.SetEnabled(false); }},
        {"moved off the screen",
         [](GameObject& e, Canvas&) {
             // The centre goes to x = 270 + 400 = 670 on a screen 540 wide. The box is 40 wide and
             // starts at 650, so no part of it is on the screen.
             e.GetComponent<RectTransform>()->SetAnchoredPosition({400.0f, 0.0f});
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The number gives the round a name of its own, since the canvases of earlier rounds are
        // still in the scene.
        const std::string name = "Hidden" + std::to_string(i);
        Canvas& canvas = MakeCanvas("Canvas" + std::to_string(i));
        GameObject& parent = Rect(canvas, "Panel", {0.0f, 0.0f}, {200.0f, 200.0f});
        GameObject& element = Rect(parent, name, {10.0f, 10.0f});
        // Finding the element first shows that the empty result afterwards comes from the hiding
        // and not from a broken setup.
        ASSERT_TRUE(Locate(name).has_value()) << cases[i].what << ", before hiding";
        cases[i].hide(element, canvas);
        EXPECT_EQ(Locate(name), std::nullopt) << cases[i].what;
    }
}

TEST_F(UiLocatorTest, OnlyWhatACanvasDrawsCountsAndUnknownNamesAreNotFound) {
    // A rectangle with no canvas above it.
    GameObject& loose = runtime.CreateGameObject("Loose");
    loose.AddComponent<RectTransform>();
    // A rectangle whose parent under the canvas has no RectTransform: the canvas skips it.
    Canvas& canvas = MakeCanvas();
    GameObject& plain = runtime.CreateGameObject("Plain", &canvas.GetTransform());
    Rect(plain, "BehindPlain", {0.0f, 0.0f});
    // An object under the canvas that has no RectTransform itself.
    runtime.CreateGameObject("NoRect", &canvas.GetTransform());

    // A miss is an empty optional, not an exception; turning it into an error is left to the
    // caller.
    EXPECT_EQ(Locate("Loose"), std::nullopt);
    EXPECT_EQ(Locate("BehindPlain"), std::nullopt);
    EXPECT_EQ(Locate("NoRect"), std::nullopt);
    EXPECT_EQ(Locate("Nobody"), std::nullopt);
    EXPECT_EQ(Locate(""), std::nullopt);
}

struct TwinCase {
    std::string what;
    // Builds two or more elements of the name and returns the one drawn on top.
    std::function<GameObject&(const std::string& name)> build;
};

TEST_F(UiLocatorTest, OfElementsSharingANameTheOneDrawnOnTopIsFound) {
    const std::vector<TwinCase> cases = {
        {"later sibling",
         [this](const std::string& name) -> GameObject& {
             Canvas& canvas = MakeCanvas();
             Rect(canvas, name, {-100.0f, 0.0f});
             return Rect(canvas, name, {100.0f, 0.0f});
         }},
        {"child of the first",
         [this](const std::string& name) -> GameObject& {
             Canvas& canvas = MakeCanvas();
             // A parent is drawn before its child, so the child wins. Its centre is (170 + 20, 480
             // + 20) = (190, 500), within the first one's 120..220 span. Other is drawn later
             // still but has another name, so it must not count.
             GameObject& first = Rect(canvas, name, {-100.0f, 0.0f}, {100.0f, 100.0f});
             Rect(canvas, "Other", {0.0f, 0.0f});
             return Rect(first, name, {20.0f, 20.0f});
         }},
        {"higher sorting order, earlier in the hierarchy",
         [this](const std::string& name) -> GameObject& {
             // Built first, so hierarchy order alone would pick the wrong element; order 5 against
             // 1 decides.
             GameObject& top = Rect(MakeCanvas("High", 5), name, {0.0f, 100.0f});
             Rect(MakeCanvas("Low", 1), name, {0.0f, -100.0f});
             return top;
         }},
        {"overlay above a camera canvas of higher order",
         [this](const std::string& name) -> GameObject& {
             // The render mode outranks the number: an overlay of order -10 still covers a camera
             // canvas of order 100.
             GameObject& top = Rect(MakeCanvas("Overlay", -10), name, {50.0f, 0.0f});
             Canvas& camera = MakeCameraCanvas("OnCamera", MakeCamera("Camera"), 100);
             Rect(camera, name, {-50.0f, 0.0f});
             return top;
         }},
        {"nested canvas that sorts above its parent",
         [this](const std::string& name) -> GameObject& {
             Canvas& canvas = MakeCanvas("Outer", 0);
             GameObject& lifted = Rect(canvas, "Lifted", {0.0f, 0.0f}, {300.0f, 300.0f});
             Canvas& nested = lifted.AddComponent<Canvas>();
             // Overriding lets the nested canvas use its own order 1 against the outer canvas's 0.
             // Without it the later sibling of Lifted would be the one on top.
             nested.SetOverrideSorting(true);
             nested.SetSortingOrder(1);
             GameObject& top = Rect(lifted, name, {0.0f, 80.0f});
             Rect(canvas, name, {0.0f, -80.0f});
             return top;
         }},
        {"the later one is hidden",
         [this](const std::string& name) -> GameObject& {
             Canvas& canvas = MakeCanvas();
             GameObject& shown = Rect(canvas, name, {-100.0f, 0.0f});
             Rect(canvas, name, {100.0f, 0.0f}).SetActive(false);
             return shown;
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "Twin" + std::to_string(i);
        const GameObject& top = cases[i].build(name);
        // CenterOf reads world corners, which are screen pixels on an overlay canvas at scale 1.
        // The expected winner of each case lies on such a canvas.
        const Vector2 expected = CenterOf(*top.GetComponent<RectTransform>());
        const std::optional<Vector2> centre = Locate(name);
        EXPECT_TRUE(centre && Vector2::Approximately(*centre, expected, 1e-3f))
            << cases[i].what << ": expected (" << expected.x << ", " << expected.y << ")";
    }
}

TEST_F(UiLocatorTest, AScriptedTapClicksTheButtonWhereverTheLayoutPutsIt) {
    MakeEventSystem();
    Camera& camera = MakeCamera("Camera", {0.25f, 0.25f, 0.5f, 0.5f});
    Canvas& canvas = MakeCameraCanvas("Hud", camera);
    Button& play = MakeButton(canvas.GetGameObject(), "Play", {30.0f, -40.0f});
    int clicks = 0;
    play.OnClick().AddListener([&] { ++clicks; });
    // The taps of frames 2 and 4 fall inside the loop below; the one of frame 6 is kept for the
    // failure check.
    InputScript script = InputScript::Parse(R"({"events": [
        {"frame": 2, "type": "tap", "target": "Play"},
        {"frame": 4, "type": "tap", "target": "Play"},
        {"frame": 6, "type": "tap", "target": "Play"}]})",
                                            "taps.json", 540, 960);
    const InputScript::TargetLocator locate = UiLocator::For(runtime);
    for (std::int64_t frame = 0; frame < 6; ++frame) {
        // The viewport's centre is (270, 480), so the button moves from (300, 440) to (210, 550).
        // Its old box is 415..465 high and its new one 525..575, so a tap at a remembered place
        // would miss: the second click shows that the name is looked up again.
        if (frame == 3) {
            play.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition(
                {-60.0f, 70.0f});
        }
        // The same order as in the fixture's Pointer: begin the input frame, put the input in,
        // then let the scene use it.
        input.BeginFrame();
        script.Feed(input, frame, locate);
        Frame();
    }
    EXPECT_EQ(clicks, 2);

    play.GetGameObject().SetActive(false);
    input.BeginFrame();
    // Event 2 is the third one, counted from zero. No frame has run since the button was hidden,
    // so the locator must see that change at once.
    EXPECT_THAT([&] { script.Feed(input, 6, locate); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq(
                    "taps.json: event 2: no visible UI element named 'Play' at frame 6")));
}

}  // namespace
}  // namespace engine::testing
