/*
 * Checks how selection moves between buttons, both by asking a button for its neighbour in a
 * direction and by sending arrow keys through the event system. The tests share one layout built
 * in the constructor and look buttons up by name. A navigation setting is a value that is changed
 * locally and takes effect when it is handed to SetNavigation.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"

namespace engine::testing {
namespace {

// A 3 x 3 grid of buttons 200 apart, named by row and column ("B12": row 1, column 2), and a
// wide button below it.
class NavigationTest : public UiFixture {
protected:
    // Columns sit at x = -150, 0 and 150, and rows at y = 200, 0 and -200, so row 0 is the top
    // one. The wide button reaches from x = -140 to 260 with its top edge at -330. It thus lies
    // below the whole grid and off centre.
    NavigationTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const std::string name = "B" + std::to_string(row) + std::to_string(col);
                MakeButton(canvas.GetGameObject(), name,
                           {(static_cast<float>(col) - 1.0f) * 150.0f,
                            (1.0f - static_cast<float>(row)) * 200.0f});
            }
        }
        MakeButton(canvas.GetGameObject(), "Wide", {60.0f, -360.0f}, {400.0f, 60.0f});
    }
    // The name must belong to a button directly made on the canvas, because the result of Find is
    // used without a check.
    Button& Get(const std::string& name) {
        return *canvas.GetTransform().Find(name)->GetGameObject().GetComponent<Button>();
    }
    std::string NameOf(const Selectable* s) {
        return s != nullptr ? s->GetGameObject().Name() : "none";
    }

    EventSystem& events;
    Canvas& canvas;
};

// One search: the starting button, the direction and the name it should find, where "none" stands
// for a null result.
struct SearchCase {
    const char* From;
    EMoveDirection Direction;
    const char* Expected;
};

TEST_F(NavigationTest, TheSearchFindsTheNearestControlInTheDirection) {
    const SearchCase cases[] = {
        {"B11", EMoveDirection::Up, "B01"},
        {"B11", EMoveDirection::Down, "B21"},
        {"B11", EMoveDirection::Left, "B10"},
        {"B11", EMoveDirection::Right, "B12"},
        {"B00", EMoveDirection::Up, "none"},
        {"B00", EMoveDirection::Left, "none"},
        {"B22", EMoveDirection::Down, "Wide"},
        {"B20", EMoveDirection::Down, "Wide"},
        // From the wide button's top edge, straight up lies the middle column.
        {"Wide", EMoveDirection::Up, "B21"},
        {"B02", EMoveDirection::Down, "B12"},
    };
    for (const SearchCase& c : cases) {
        Button& from = Get(c.From);
        Selectable* found = nullptr;
        switch (c.Direction) {
            case EMoveDirection::Up:
                found = from.FindSelectableOnUp();
                break;
            case EMoveDirection::Down:
                found = from.FindSelectableOnDown();
                break;
            case EMoveDirection::Left:
                found = from.FindSelectableOnLeft();
                break;
            // Right is the one direction in the table without a case of its own.
            default:
                found = from.FindSelectableOnRight();
                break;
        }
        EXPECT_EQ(NameOf(found), c.Expected)
            << "from " << c.From << " towards " << static_cast<int>(c.Direction);
    }
}

// With B01 out, B00 and B02 are equally far from B11, 150 to either side, and B00 is expected.
// Mode None then removes both as targets, not just as starting points, which leaves nothing above.
TEST_F(NavigationTest, NonInteractableAndUnnavigableControlsAreSkipped) {
    Get("B01").SetInteractable(false);
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnUp()), "B00") << "the nearest remaining one ahead";
    Navigation none;
    none.Mode = ENavigationMode::None;
    Get("B00").SetNavigation(none);
    Get("B02").SetNavigation(none);
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnUp()), "none");
}

TEST_F(NavigationTest, ModesLimitTheAxesAndExplicitModeAnswersItsNeighbours) {
    Navigation horizontal;
    horizontal.Mode = ENavigationMode::Horizontal;
    Get("B11").SetNavigation(horizontal);
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnUp()), "none");
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnRight()), "B12");

    Navigation explicitly;
    explicitly.Mode = ENavigationMode::Explicit;
    // B22 is below and to the right of B11, so finding it on Up proves that explicit mode skips
    // the search. SelectOnLeft stays unset and gives none, although B10 is right there.
    explicitly.SelectOnUp = &Get("B22");
    Get("B11").SetNavigation(explicitly);
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnUp()), "B22");
    EXPECT_EQ(NameOf(Get("B11").FindSelectableOnLeft()), "none");
}

// Nothing lies above B01, so the search turns round and takes the far end: Wide at y = -360,
// beyond B21 at -200.
TEST_F(NavigationTest, WrapAroundTakesTheFurthestControlBehind) {
    Navigation wrapping;
    wrapping.Mode = ENavigationMode::Vertical;
    wrapping.WrapAround = true;
    Get("B01").SetNavigation(wrapping);
    EXPECT_EQ(NameOf(Get("B01").FindSelectableOnUp()), "Wide");
    wrapping.Mode = ENavigationMode::Automatic;  // wrap-around only applies to one-axis modes
    Get("B01").SetNavigation(wrapping);
    EXPECT_EQ(NameOf(Get("B01").FindSelectableOnUp()), "none");
}

TEST_F(NavigationTest, ArrowKeysMoveTheSelectionAndRepeatWhileHeld) {
    events.SetSelectedGameObject(&Get("B11").GetGameObject());
    PressKey(SDLK_RIGHT);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B12").GetGameObject());
    PressKey(SDLK_DOWN);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B22").GetGameObject());

    events.SetSelectedGameObject(&Get("B10").GetGameObject());
    input.BeginFrame();
    // Sent without a release, so the key stays down through the idle frames below.
    SendKey(SDLK_UP, true);
    Frame();
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B00").GetGameObject());
    // Moved by hand while the key is held, so that a repeat becomes visible as a step from B20 to
    // B10. Ending on B10 and not B00 also shows that just one repeat has fired.
    events.SetSelectedGameObject(&Get("B20").GetGameObject());
    Idle(20);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B20").GetGameObject())
        << "no repeat before 0.5 s";
    Idle(14);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B10").GetGameObject())
        << "held past 0.5 s, it repeats";
}

// With nothing selected there is no starting point, so the first key press is spent on selecting
// B22 and does not move; the second one moves left to B21.
TEST_F(NavigationTest, TheFirstMoveSelectsTheFirstSelectedObject) {
    events.SetFirstSelectedGameObject(&Get("B22").GetGameObject());
    PressKey(SDLK_LEFT);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B22").GetGameObject());
    PressKey(SDLK_LEFT);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &Get("B21").GetGameObject());
}

}  // namespace
}  // namespace engine::testing
