/*
 * Toggles are flipped by clicks, the Return key and setters, alone and as members of a group that
 * limits how many are on. Each toggle reports its changes under its own name to one shared log, so
 * a test sees both which toggles changed and in what order. Taking the log empties it, and each
 * comparison therefore covers what happened since the previous take. Group rules apply when a
 * toggle is switched, when it joins, and when the group is told to validate itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiObservables.h"

namespace engine::testing {
namespace {

class ToggleTest : public UiFixture {
protected:
    ToggleTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {}

    Toggle& MakeToggle(const std::string& name, float x, bool on = false) {
        // Toggles are 80 px wide and the tests place them 100 px apart, so a click hits one of
        // them.
        Image& image = MakeImage(canvas.GetGameObject(), name, {x, 0.0f}, {80.0f, 80.0f});
        Toggle& toggle = image.GetGameObject().AddComponent<Toggle>();
        // The starting value is set silently and before the listener is added, so it leaves no
        // trace in the log. The listener copies the name because it outlives this call.
        toggle.SetIsOnWithoutNotify(on);
        toggle.OnValueChanged().AddListener(
            [this, name](bool v) { log.push_back(name + (v ? ":on" : ":off")); });
        return toggle;
    }
    ToggleGroup& MakeGroup(bool allowSwitchOff = false) {
        ToggleGroup& group = runtime.CreateGameObject("Group").AddComponent<ToggleGroup>();
        group.SetAllowSwitchOff(allowSwitchOff);
        return group;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with an empty list returns the entries and clears the log in one step.
        out.swap(log);
        return out;
    }

    EventSystem& events;
    Canvas& canvas;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ToggleTest, ClicksAndSubmitsFlipIt) {
    Toggle& t = MakeToggle("T", 0.0f);
    Click(CenterOf(t));
    EXPECT_TRUE(t.IsOn());
    // The click has already selected the toggle, so the key reaches it without a separate
    // selection.
    PressKey(SDLK_RETURN);
    EXPECT_FALSE(t.IsOn());
    t.SetIsOn(false);
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(Take(), (Log{"T:on", "T:off"})) << "same values and silent sets raise nothing";
    t.SetInteractable(false);
    Click(CenterOf(t));
    EXPECT_TRUE(t.IsOn());
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    ToggleGroup& group = MakeGroup();
    Toggle& a = MakeToggle("A", -100.0f, true);
    Toggle& b = MakeToggle("B", 0.0f);
    Toggle& c = MakeToggle("C", 100.0f);
    for (Toggle* t : {&a, &b, &c}) {
        t->SetGroup(&group);
    }
    Idle(1);
    // Discards what joining the group may have logged.
    Take();
    Click(CenterOf(b));
    // The group turns the others off before the clicked toggle reports its own change.
    EXPECT_EQ(Take(), (Log{"A:off", "B:on"}));
    // The group turns the last active toggle back on, so the click yields one report although the
    // value ends where it began.
    Click(CenterOf(b));
    EXPECT_TRUE(b.IsOn()) << "the last one on stays on without switch-off";
    EXPECT_EQ(Take(), (Log{"B:on"})) << "and reports its final value";
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));
    EXPECT_EQ(group.GetFirstActiveToggle(), &b);

    group.SetAllowSwitchOff(true);
    Click(CenterOf(b));
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(group.GetFirstActiveToggle(), nullptr);
}

TEST_F(ToggleTest, EnsureValidStateFixesNoneAndManyOn) {
    ToggleGroup& group = MakeGroup();
    Toggle& a = MakeToggle("A", -100.0f);
    Toggle& b = MakeToggle("B", 0.0f);
    a.SetGroup(&group);
    b.SetGroup(&group);
    group.EnsureValidState();
    EXPECT_TRUE(a.IsOn()) << "with none on, the first registered one is turned on";

    // Works even though this group does not let a click switch the last one off.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_FALSE(group.AllowSwitchOff()) << "switching all off leaves the setting as it was";

    // Registered behind the group's back, both are on: all but the first active one go off.
    Toggle& c = MakeToggle("C", 100.0f, true);
    Toggle& d = MakeToggle("D", 200.0f, true);
    group.RegisterToggle(c);
    group.RegisterToggle(d);
    Take();
    // A and B are off at this point, so C is the first active toggle in registration order and D
    // has to yield.
    group.EnsureValidState();
    EXPECT_TRUE(c.IsOn());
    EXPECT_FALSE(d.IsOn());
    EXPECT_EQ(Take(), (Log{"D:off"}));
}

TEST_F(ToggleTest, JoiningOnTurnsTheOthersOffAndLeavingUnregisters) {
    ToggleGroup& group = MakeGroup(true);
    Toggle& a = MakeToggle("A", -100.0f, true);
    Toggle& b = MakeToggle("B", 0.0f, true);
    a.SetGroup(&group);
    // B joins while on, so A, which joined earlier, gives way.
    b.SetGroup(&group);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    // Membership follows the active state: a deactivated toggle leaves the list and returns to it
    // when reactivated.
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&a}));
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&a, &b}));

    Toggle& stranger = MakeToggle("Stranger", 200.0f);
    // The stranger was not put in this group, and the group rejects a notification from a
    // non-member.
    EXPECT_THROW(group.NotifyToggleOn(stranger), std::invalid_argument);
}

TEST_F(ToggleTest, TheCheckMarkFadesWithTheValue) {
    Toggle& t = MakeToggle("T", 0.0f);
    Image& check = MakeImage(t.GetGameObject(), "Check", Vector2::Zero(), {40.0f, 40.0f});
    t.SetCheckGraphic(&check);
    // The graphic takes on the off value as soon as it is assigned, with no frame in between; the
    // later change fades over several frames.
    EXPECT_EQ(check.Tint().a, 0.0f);
    t.SetIsOn(true);
    Idle(20);
    EXPECT_NEAR(check.Tint().a, 1.0f, 1e-4f);
}

TEST_F(ToggleTest, TheValueStreamFirstGivesTheCurrentValue) {
    // On before subscribing, so the first value seen is the current one and not a change.
    Toggle& t = MakeToggle("T", 0.0f, true);
    std::vector<bool> seen;
    kit::rx::Disposable link =
        OnValueChangedAsObservable(t).Subscribe([&](bool v) { seen.push_back(v); });
    t.SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine::testing
