// The option cycler: set-up, wrapping both ways, the buttons and left/right navigation.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/Switcher.h"
#include "game/ui/CustomSelectable.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Builds an option cycler from a small inline prefab and steps it through three options by every
// route: direct calls, button clicks and move events. Each step should change the shown text and
// report the new index to the callback given to Setup, which collects the indices in a list. The
// tests compare both, so a step that shows the right option but reports wrongly, or reports twice,
// is caught.
class SwitcherTest : public MenusFixture {
protected:
    SwitcherTest() {
        // The switcher's three references are given as the names of its child objects, so those
        // names must match the children below.
        const engine::GameObject& prefab = reader.ReadPrefabText(R"json({"root": {
            "name": "Quality",
            "components": [{"type": "RectTransform"}, {"type": "CustomSelectable"},
                           {"type": "Switcher", "textState": "Value", "prevBtn": "Prev",
                            "nextBtn": "Next"}],
            "children": [
                {"name": "Value", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Prev", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}})json",
                                                                 "Quality.json");
        switcher = runtime.Instantiate(prefab).GetComponent<Switcher>();
        switcher->Setup({"A", "B", "C"}, 0, [this](int index) { reported.push_back(index); });
    }

    std::string Shown() const { return switcher->textState->GetText(); }
    void Move(engine::EMoveDirection direction) {
        engine::AxisEventData data(events);
        data.MoveDir = direction;
        switcher->OnMove(data);
    }

    Switcher* switcher = nullptr;
    std::vector<int> reported;
};

TEST_F(SwitcherTest, SetupShowsTheDefaultWithoutReportingIt) {
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(switcher->CurrentIndex(), 0);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(switcher->MainSelectable(),
              switcher->GetGameObject().GetComponent<CustomSelectable>());
}

TEST_F(SwitcherTest, PreviousFromTheFirstWrapsToTheLast) {
    // One step back from index 0 gives 2, the last of three.
    switcher->Previous();
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(SwitcherTest, NextWrapsFromTheLastToTheFirst) {
    switcher->Next();
    switcher->Next();
    switcher->Next();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 0}));
}

TEST_F(SwitcherTest, ButtonsAndSideMovesStepTheOptions) {
    // Invoking the click event also checks that Setup or the component itself has wired the
    // buttons to the steps.
    switcher->nextBtn->OnClick().Invoke();
    EXPECT_EQ(Shown(), "B");
    switcher->prevBtn->OnClick().Invoke();
    EXPECT_EQ(Shown(), "A");
    Move(engine::EMoveDirection::Right);
    EXPECT_EQ(Shown(), "B");
    Move(engine::EMoveDirection::Left);
    Move(engine::EMoveDirection::Left);
    EXPECT_EQ(Shown(), "C");
    // Neither move may step or report, which is why the list below ends with the 2 from the second
    // Left.
    Move(engine::EMoveDirection::Up);
    Move(engine::EMoveDirection::Down);
    EXPECT_EQ(Shown(), "C") << "up and down are the selectable's business";
    EXPECT_EQ(reported, (std::vector<int>{1, 0, 1, 0, 2}));
}

TEST_F(SwitcherTest, SetupWithADefaultOutsideTheOptionsFails) {
    // The nearest indices on either side of the valid range 0 to 2.
    for (int bad : {-1, 3}) {
        EXPECT_THROW(switcher->Setup({"A", "B", "C"}, bad, {}), std::out_of_range) << bad;
    }
    EXPECT_EQ(Shown(), "A") << "a failed set-up changes nothing";
}

}  // namespace
}  // namespace game::testing
