// The two stand-alone swipe readers: their classifiers on a table of movements, and each one fed
// by the input state as a level scene would run it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneRuntime.h"
#include "game/gameplay/SwipeDetector.h"
#include "game/gameplay/SwipeManager.h"

namespace game {
namespace {

using engine::Vector2;

// Covers two swipe readers that follow different rules. Their static classifiers are tested first,
// as plain functions from a movement to a direction or nothing. The component tests then place a
// reader in a scene, feed the input one event per frame and collect what its callback reports. The
// manager reports the movement from press to release, while the detector reports during the drag
// or, if told so, only on release.
struct ManagerCase {
    const char* Name;
    Vector2 Movement;
    std::optional<Swipe> Expected;
};

class SwipeManagerClassifyTest : public ::testing::TestWithParam<ManagerCase> {};

// The minimum is inclusive: a length of 200 counts and 199.9 does not.
TEST_P(SwipeManagerClassifyTest, ClassifiesSwipesOfAtLeastTheMinimumLength) {
    EXPECT_EQ(SwipeManager::Classify(GetParam().Movement, 200.0f), GetParam().Expected);
}

// The diagonals are long enough and fail by angle alone: {150, 150} is about 212 long, {346.41,
// 200} about 400. {200, 100} lies about 26.6 degrees off the axis and still counts as right, while
// 30 degrees is already refused.
INSTANTIATE_TEST_SUITE_P(
    Movements, SwipeManagerClassifyTest,
    ::testing::Values(ManagerCase{"up_of_exactly_the_minimum", {0, 200}, Swipe::Up},
                      ManagerCase{"just_too_short", {0, 199.9f}, std::nullopt},
                      ManagerCase{"down", {10, -300}, Swipe::Down},
                      ManagerCase{"left", {-250, 20}, Swipe::Left},
                      ManagerCase{"right_at_27_degrees", {200, 100}, Swipe::Right},
                      ManagerCase{"diagonal_at_45_degrees", {150, 150}, std::nullopt},
                      ManagerCase{"diagonal_at_30_degrees", {346.41f, 200}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// A movement with the direction expected for it, or empty where no swipe may be reported.
struct DetectorCase {
    const char* Name;
    Vector2 Movement;  // from where the finger went down to where it is
    std::optional<ESwipeDirection> Expected;
};

class SwipeDetectorClassifyTest : public ::testing::TestWithParam<DetectorCase> {};

TEST_P(SwipeDetectorClassifyTest, ClassifiesMovementsOfMoreThanTheMinimumDistance) {
    // Away from the origin, so that the classifier has to use the difference: {-30, 5} ends at
    // {70, 105}, which still lies right of and above the origin but is a move to the left.
    const Vector2 start{100, 100};
    EXPECT_EQ(SwipeDetector::Classify(start + GetParam().Movement, start, 20.0f),
              GetParam().Expected);
}

// The minimum is exclusive here, so exactly 20 is refused. No diagonal is turned down: the larger
// axis decides, and {30, 30} goes to the horizontal one, where the manager's classifier would
// report nothing.
INSTANTIATE_TEST_SUITE_P(
    Movements, SwipeDetectorClassifyTest,
    ::testing::Values(DetectorCase{"exactly_the_minimum", {20, 0}, std::nullopt},
                      DetectorCase{"just_over_the_minimum", {20.5f, 0}, ESwipeDirection::Right},
                      DetectorCase{"left", {-30, 5}, ESwipeDirection::Left},
                      DetectorCase{"up", {5, 30}, ESwipeDirection::Up},
                      DetectorCase{"down", {-5, -30}, ESwipeDirection::Down},
                      DetectorCase{"a_tie_is_horizontal", {30, 30}, ESwipeDirection::Right}),
    [](const auto& info) { return std::string(info.param.Name); });

class SwipeComponentsTest : public ::testing::Test {
protected:
    SwipeComponentsTest() {
        runtime.SetService<engine::Input>(&input);
        runtime.SetActiveScene(scene);
    }
    void Frame() {
        // Events are injected before this call, so the components must read them before BeginFrame
        // moves the input on to the next frame.
        runtime.Update();
        input.BeginFrame();
    }
    /// A finger event at screen pixels (origin bottom-left), as SDL reports a real touch.
    void Finger(std::uint32_t type, Vector2 pixels) {
        SDL_Event event{};
        event.type = type;
        // The same ids in every event make them one finger's continuous touch.
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.x = pixels.x / static_cast<float>(input.ScreenWidth());
        // SDL gives finger positions as fractions of the window from the top left, so y is
        // flipped: a point three quarters up the screen becomes 0.25.
        event.tfinger.y = 1.0f - pixels.y / static_cast<float>(input.ScreenHeight());
        input.HandleEvent(event);
    }

    engine::Input input;
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Level");
};

TEST_F(SwipeComponentsTest, TheManagerReportsTheSwipeFromPressToRelease) {
    SwipeManager& manager = runtime.CreateGameObject("Swipes").AddComponent<SwipeManager>();
    std::vector<Swipe> heard;
    manager.onSwipeDetected = [&](Swipe swipe) { heard.push_back(swipe); };

    input.InjectPointer(engine::EPointerAction::Down, {300, 200});
    Frame();
    input.InjectPointer(engine::EPointerAction::Move, {310, 500});
    Frame();
    input.InjectPointer(engine::EPointerAction::Up, {310, 500});
    Frame();

    // The net movement is {10, 300}. Comparing the whole list also proves that the swipe is
    // reported only once.
    EXPECT_EQ(heard, (std::vector<Swipe>{Swipe::Up}));
}

TEST_F(SwipeComponentsTest, TheDetectorReportsEachStretchOfAContinuedDrag) {
    SwipeDetector& detector = runtime.CreateGameObject("Swipes").AddComponent<SwipeDetector>();
    std::vector<SwipeData> heard;
    detector.OnSwipe = [&](const SwipeData& swipe) { heard.push_back(swipe); };

    Finger(SDL_FINGERDOWN, {100, 100});
    Frame();
    Finger(SDL_FINGERMOTION, {200, 110});
    Frame();
    Finger(SDL_FINGERMOTION, {205, 300});
    Frame();

    // The stretches are {100, 10} and then {5, 190}. Measured from the first touch, the second
    // would be {105, 200}, which is also up, so the direction alone does not prove the new
    // starting point; the position check below does.
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0].Direction, ESwipeDirection::Right);
    EXPECT_EQ(heard[1].Direction, ESwipeDirection::Up) << "measured from where the first ended";
    // EndPosition holds where the stretch began and StartPosition where the finger is now, so x =
    // 200 comes from the second event and y = 300 from the third.
    EXPECT_NEAR(heard[1].EndPosition.x, 200.0f, 0.01f);
    EXPECT_NEAR(heard[1].StartPosition.y, 300.0f, 0.01f);
}

TEST_F(SwipeComponentsTest, TheDetectorCanWaitForTheFingerToLift) {
    SwipeDetector& detector = runtime.CreateGameObject("Swipes").AddComponent<SwipeDetector>();
    detector.detectSwipeOnlyAfterRelease = true;
    std::vector<SwipeData> heard;
    detector.OnSwipe = [&](const SwipeData& swipe) { heard.push_back(swipe); };

    Finger(SDL_FINGERDOWN, {100, 400});
    Frame();
    Finger(SDL_FINGERMOTION, {110, 200});
    Frame();
    // The finger has already moved 200 pixels down, far enough to be a swipe, yet nothing may be
    // heard before it lifts.
    EXPECT_TRUE(heard.empty());
    Finger(SDL_FINGERUP, {110, 200});
    Frame();

    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].Direction, ESwipeDirection::Down);
}

}  // namespace
}  // namespace game
