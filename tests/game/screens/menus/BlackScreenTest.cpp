// The project-wide black screen: fade lengths, tints, the window closing after every fade to
// transparent, and the presses it swallows while shown.

#include <gtest/gtest.h>

#include "engine/scene/DisposeWithObject.h"
#include "engine/ui/Image.h"
#include "game/screens/menus/BlackScreenView.h"
#include "game/screens/menus/BlackScreenViewController.h"
#include "game/screens/menus/BlackScreenWindow.h"
#include "game/ui/CustomButton.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Drives the black screen through its two separate inputs, the open request for the window and
// SignalBlackScreen for a fade, and moves time with Tween. The fade shows in the alpha of the
// view's image. A fade to transparent ends with a back request on the project layer, which closes
// the window, and then runs the caller's completion; backs and completions count these two.
class BlackScreenTest : public MenusFixture {
protected:
    // The canvas must exist before the view is bound to it, and the bindings must be in place
    // before Start; the view is resolved only after that.
    BlackScreenTest() {
        MakeCanvas("ProjectCanvas");
        BindView<BlackScreenViewController, BlackScreenView>("BlackScreenView", canvas);
        BindWindow<BlackScreenWindow>();
        Start(EWindowLayer::Project);
        view = &scope.Resolve<BlackScreenView>();
        backRequests = bus.Subscribe<SignalBackWindow>(
            EWindowLayer::Project, [this](const SignalBackWindow&) { ++backs; });
    }

    void Open() { SignalExtensions::OpenWindow<BlackScreenWindow>(bus, EWindowLayer::Project); }
    // Clear as the default colour stands for no tint. Calls made through this helper all add to
    // the same completions counter.
    void Fire(bool isShow, float duration, engine::Color color = engine::Color::Clear()) {
        bus.Fire(SignalBlackScreen(
            isShow, [this] { ++completions; }, duration, color));
    }
    float Alpha() const { return view->image->GetColor().a; }

    BlackScreenView* view = nullptr;
    kit::rx::Disposable backRequests;
    int backs = 0;
    int completions = 0;
};

// Asked is the duration sent in the signal, Expected the time the fade really takes.
struct FadeLength {
    float Asked;
    float Expected;
};

class BlackScreenFadeLengthTest : public BlackScreenTest,
                                  public ::testing::WithParamInterface<FadeLength> {};

TEST_P(BlackScreenFadeLengthTest, FadesInOverTheAskedTimeOrAFifthOfASecondForNone) {
    const FadeLength c = GetParam();
    Open();
    Fire(true, c.Asked);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "a fade to opaque starts from transparent";
    // Brackets the end of the fade: for one second the steps stop at 0.98 and 1.02, for a duration
    // of zero at 0.18 and 0.22. The completion must fall between them.
    Tween(c.Expected - 0.02f);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(Alpha(), 0.9f);
    Tween(0.04f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"BlackScreen"})
        << "a fade to opaque leaves the window open";
    // Only a fade to transparent sends a back request.
    EXPECT_EQ(backs, 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, BlackScreenFadeLengthTest,
                         ::testing::Values(FadeLength{0.0f, 0.2f}, FadeLength{1.0f, 1.0f}));

TEST_F(BlackScreenTest, FadeToTransparentClosesTheWindowThenCompletes) {
    Open();
    Fire(true, 1.0f);
    Tween(1.1f);
    // Starts at -1 so that a completion that never ran differs from one that ran before the back
    // request, which would store 0.
    int backsAtCompletion = -1;
    bus.Fire(SignalBlackScreen(
        false, [&] { backsAtCompletion = backs; }, 1.0f, engine::Color::Clear()));
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a fade to transparent starts from opaque";
    // Halfway through, the window must still be open; the next step brings the total to 1.1, past
    // the end.
    Tween(0.5f);
    EXPECT_TRUE(view->IsShow());
    EXPECT_EQ(backs, 0);
    Tween(0.6f);
    EXPECT_EQ(backsAtCompletion, 1) << "the back request comes before the caller's completion";
    EXPECT_TRUE(StackNames().empty());
    EXPECT_FALSE(view->IsShow());
}

TEST_F(BlackScreenTest, FadeToTransparentAsksForBackEvenWithNoWindowOpen) {
    Fire(false, 0.0f);
    // A duration of zero becomes 0.2 seconds in this direction too, so 0.25 is enough.
    Tween(0.25f);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(StackNames().empty()) << "the request on an empty stack changes nothing";
}

TEST_F(BlackScreenTest, AColourTintsUntilTheNextFadeToTransparentEnds) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    Open();
    Fire(true, 0.2f, red);
    Tween(0.3f);
    EXPECT_EQ(view->image->GetColor(), red);

    Fire(true, 0.2f);  // no colour: keeps the tint
    Tween(0.3f);
    EXPECT_EQ(view->image->GetColor(), red);

    Fire(false, 0.2f, engine::Color::Black());  // a colour on a fade out is ignored
    // Checked at 0.1 of 0.2 seconds: the red channel is still full, so the black passed in had no
    // effect. The default colour returns only when the fade has ended.
    Tween(0.1f);
    EXPECT_FLOAT_EQ(view->image->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(view->image->GetColor().g, 0.0f);
    Tween(0.2f);
    EXPECT_EQ(view->image->GetColor(), view->DefaultColor());
    EXPECT_EQ(view->DefaultColor(), engine::Color::White());
}

TEST_F(BlackScreenTest, ReadsBlackAtFullOpacityWhateverTheColour) {
    Open();
    for (engine::Color color : {engine::Color::Clear(), engine::Color{1.0f, 0.5f, 0.2f, 1.0f}}) {
        Fire(true, 0.2f, color);
        Tween(0.3f);
        const engine::Color c = view->image->GetColor();
        const engine::Color t = view->image->Tint();
        // What is seen is the image's colour multiplied by its tint. The second colour has no zero
        // channel (1, 0.5, 0.2), so a black product means the tint itself must be black, with full
        // alpha.
        EXPECT_EQ(engine::Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a),
                  engine::Color::Black());
    }
}

TEST_F(BlackScreenTest, SwallowsPressesMeantForButtonsUnderIt) {
    // A scene's canvas with a button over the whole screen, under the project canvas.
    engine::GameObject& sceneCanvas = runtime.Instantiate(Template("MenuCanvas"));
    engine::GameObject& buttonObject =
        runtime.CreateGameObject("Play", &sceneCanvas.GetTransform());
    // The button fills its canvas, so a press at the centre would reach it if nothing lay above.
    engine::RequireRectTransform(buttonObject).StretchToParent();
    buttonObject.AddComponent<engine::Image>(engine::Color::White());
    int presses = 0;
    buttonObject.AddComponent<CustomButton>().onClick().AddListener([&] { ++presses; });
    const engine::Vector2 centre{270.0f, 480.0f};
    Idle(1);

    Open();
    Fire(true, 1.0f);
    Click(centre);
    EXPECT_EQ(presses, 0) << "during the fade to opaque";
    Tween(1.1f);
    Click(centre);
    EXPECT_EQ(presses, 0) << "while opaque";
    Fire(false, 1.0f);
    Click(centre);
    EXPECT_EQ(presses, 0) << "during the fade back";
    Tween(1.1f);
    ASSERT_TRUE(StackNames().empty());
    Click(centre);
    // This press also gives the zeros above their meaning: the button was reachable all along and
    // only the black screen held the presses back.
    EXPECT_EQ(presses, 1) << "once the black screen is closed the button takes presses again";
}

}  // namespace
}  // namespace game::testing
