/*
 * Drives the event system with simulated mouse and finger input and checks which objects hear
 * which events, and in what order. Recorder components on the targets append to one log owned by
 * the fixture, and Take() empties it between steps, so an expectation covers just the events since
 * the last one. The fixture places one canvas on a 540 x 960 screen, with positions given from its
 * centre, so an object at (100, 0) has its centre at pixel (370, 480).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::testing {
namespace {

// Writes every event it takes into a shared log as "<object>:<event>".
class Recorder : public ComponentT<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
public:
    // Not owned. It has to be set before the first event arrives, because the handlers use it
    // without a null check; Record() does so as it adds the component.
    std::vector<std::string>* Log = nullptr;
    PointerEventData* Last = nullptr;
    EInputButton LastButton = EInputButton::Left;

    void OnPointerEnter(PointerEventData& e) override { Write("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Write("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(PointerEventData& e) override { Write("click", e); }
    // Selection events carry no pointer data, so this writes to the log directly and leaves
    // LastButton as it was.
    void OnSelect(BaseEventData&) override { Log->push_back(GetGameObject().Name() + ":select"); }
    void OnDeselect(BaseEventData&) override {
        Log->push_back(GetGameObject().Name() + ":deselect");
    }

protected:
    // Shared by the pointer handlers. It keeps the button as well as the text, since the log line
    // alone cannot tell a right click from a left one.
    void Write(const char* what, PointerEventData& e) {
        Log->push_back(GetGameObject().Name() + ":" + what);
        LastButton = e.Button;
    }
};

// Takes drags (and drops), and may ask for drags without a threshold.
class DragRecorder : public ComponentT<DragRecorder>,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    std::vector<std::string>* Log = nullptr;
    // Set it before the press: it is read once, when the potential drag is announced, and a later
    // change does not affect that drag.
    bool NoThreshold = false;
    // Holds copies, so the position, delta and hit of one drag step can still be checked after
    // later moves and the release.
    std::vector<PointerEventData> Drags;

    void OnInitializePotentialDrag(PointerEventData& e) override {
        Log->push_back(GetGameObject().Name() + ":initdrag");
        if (NoThreshold) {
            e.UseDragThreshold = false;
        }
    }
    void OnBeginDrag(PointerEventData&) override {
        Log->push_back(GetGameObject().Name() + ":begindrag");
    }
    void OnDrag(PointerEventData& e) override {
        Log->push_back(GetGameObject().Name() + ":drag");
        Drags.push_back(e);
    }
    void OnEndDrag(PointerEventData&) override {
        Log->push_back(GetGameObject().Name() + ":enddrag");
    }
    void OnDrop(PointerEventData&) override { Log->push_back(GetGameObject().Name() + ":drop"); }
};

// Hides one object from the standard hit test, as a game's filter would.
class FilteringRaycaster : public DerivedComponent<FilteringRaycaster, GraphicRaycaster> {
public:
    Ref<GameObject> Hidden;
    // The standard test runs first and fills the list; the hidden object is then taken out, so
    // whatever lay behind it moves up to become the first hit.
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override {
        GraphicRaycaster::Raycast(e, results);
        std::erase_if(
            results, [this](const RaycastResult& r) { return r.GameObject.Get() == Hidden.Get(); });
    }
};

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() : events(MakeEventSystem()), canvas(MakeCanvas()) {}

    Recorder& Record(Component& target) {
        Recorder& r = target.GetGameObject().AddComponent<Recorder>();
        r.Log = &log;
        return r;
    }
    // Same as Record(), for drag events. Both write into the same log, so the order between press
    // and drag events on different objects can be checked.
    DragRecorder& RecordDrags(Component& target) {
        DragRecorder& r = target.GetGameObject().AddComponent<DragRecorder>();
        r.Log = &log;
        return r;
    }
    // Swapping hands over the entries and leaves the log empty. Call it alone to throw away events
    // that a step does not care about.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    // Sends press and release in separate frames, so the event system sees both changes. SDL
    // counts y downwards from the top while p.y counts upwards, hence the flip: p.y = 5 becomes
    // 955. The 960 ties this helper to the fixture's starting screen height.
    void RightClick(Vector2 p) {
        for (bool down : {true, false}) {
            input.BeginFrame();
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_RIGHT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(960.0f - p.y);
            input.HandleEvent(e);
            Frame();
        }
    }

    EventSystem& events;
    Canvas& canvas;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Enter events run from the hit object up through its parents. Moving from the child to bare panel
// makes only the child exit, because the panel is still under the pointer as part of both chains.
// The panel spans 120 to 420 across, so (5, 5) leaves it too.
TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    Image& panel = MakeImage(canvas.GetGameObject(), "Panel", Vector2::Zero(), {300.0f, 300.0f});
    Image& child = MakeImage(panel.GetGameObject(), "Child", {100.0f, 100.0f}, {50.0f, 50.0f});
    Record(panel);
    Record(child);

    MoveTo(CenterOf(child));
    EXPECT_EQ(Take(), (Log{"Child:enter", "Panel:enter"}));
    MoveTo(CenterOf(panel));
    EXPECT_EQ(Take(), (Log{"Child:exit"}));
    MoveTo({5.0f, 5.0f});
    EXPECT_EQ(Take(), (Log{"Panel:exit"}));
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    Image& a = MakeImage(canvas.GetGameObject(), "A", {-100.0f, 0.0f}, {80.0f, 80.0f});
    Image& b = MakeImage(canvas.GetGameObject(), "B", {100.0f, 0.0f}, {80.0f, 80.0f});
    Record(a);
    Record(b);

    Click(CenterOf(a));
    EXPECT_EQ(Take(), (Log{"A:enter", "A:down", "A:up", "A:click"}));

    // No second enter is expected in this part, since the pointer has rested on A since the first
    // click.
    Down(CenterOf(a));
    MoveTo(CenterOf(b));
    Up(CenterOf(b));
    // The press belongs to A wherever it ends; B hears nothing but the pointer passing.
    EXPECT_EQ(Take(), (Log{"A:down", "A:exit", "B:enter", "A:up"}));
}

// The click event reaches handlers for either button, and it is the Button itself that raises
// OnClick for the left one alone. That is why the recorder logs a click while the counter stays at
// 0.
TEST_F(EventSystemTest, OnlyThePrimaryButtonClicksAButton) {
    Button& button = MakeButton(canvas.GetGameObject(), "Button", Vector2::Zero());
    Recorder& recorder = Record(button);
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    RightClick(CenterOf(button));
    EXPECT_EQ(Take(), (Log{"Button:enter", "Button:down", "Button:up", "Button:click"}));
    EXPECT_EQ(recorder.LastButton, EInputButton::Right);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a right press does not select";

    Click(CenterOf(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject());
}

// The item has no drag handler, so the drag goes to the nearest parent that has one, the list,
// while the press stays with the item. The bin spans y 780 to 880 and the list ends at 680, so the
// pointer really leaves the list, yet the list goes on receiving the drag until the release.
TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndStaysWithItsTarget) {
    Image& list = MakeImage(canvas.GetGameObject(), "List", Vector2::Zero(), {400.0f, 400.0f});
    Image& item = MakeImage(list.GetGameObject(), "Item", Vector2::Zero(), {100.0f, 100.0f});
    Image& bin = MakeImage(canvas.GetGameObject(), "Bin", {0.0f, 350.0f}, {100.0f, 100.0f});
    DragRecorder& drags = RecordDrags(list);
    RecordDrags(bin);
    Record(item);
    const Vector2 start = CenterOf(item);

    Down(start);
    MoveTo(start + Vector2{6.0f, 0.0f});
    EXPECT_EQ(Take(), (Log{"Item:enter", "Item:down", "List:initdrag"}))
        << "6 px is under the 10 px threshold";
    MoveTo(start + Vector2{12.0f, 0.0f});
    // Once it drags, the item's press is over: it hears its release and will not click.
    EXPECT_EQ(Take(), (Log{"List:begindrag", "Item:up", "List:drag"}));
    MoveTo(CenterOf(bin));
    MoveTo(CenterOf(bin) + Vector2{1.0f, 1.0f});
    // Released where the last move ended, so no further drag event is added. The drop reaches the
    // object under the pointer before the dragged one hears the end of its drag.
    Up(CenterOf(bin) + Vector2{1.0f, 1.0f});
    EXPECT_EQ(Take(), (Log{"Item:exit", "List:drag", "List:drag", "Bin:drop", "List:enddrag"}));

    // One entry for each move made while dragging: the 12 px step, the jump to the bin and the
    // last 1 px step. The 6 px move came before the drag began and left none.
    ASSERT_EQ(drags.Drags.size(), 3u);
    const PointerEventData& last = drags.Drags.back();
    EXPECT_TRUE(last.Dragging);
    EXPECT_EQ(last.PressPosition, start);
    EXPECT_EQ(last.Delta, Vector2(1.0f, 1.0f));
    EXPECT_EQ(last.PointerCurrentRaycast.GameObject.Get(), &bin.GetGameObject());
    EXPECT_EQ(last.PointerCurrentRaycast.WorldPosition,
              Vector3(CenterOf(bin) + Vector2{1.0f, 1.0f}, 0.0f));
}

TEST_F(EventSystemTest, AHandlerCanTurnTheDragThresholdOff) {
    Image& pad = MakeImage(canvas.GetGameObject(), "Pad", Vector2::Zero(), {400.0f, 400.0f});
    RecordDrags(pad).NoThreshold = true;
    // The handler clears the threshold during this press, so the 1 px move that follows is enough
    // to begin the drag and deliver its first step.
    Down(CenterOf(pad));
    MoveTo(CenterOf(pad) + Vector2{1.0f, 0.0f});
    EXPECT_EQ(Take(), (Log{"Pad:initdrag", "Pad:begindrag", "Pad:drag"}));
}

TEST_F(EventSystemTest, HitsOnACameraCanvasReportThePointOnTheCanvasPlane) {
    Camera& camera = runtime.CreateGameObject("UiCamera").AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.8f);
    camera.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
    canvas.SetRenderMode(ECanvasRenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    // Puts the canvas 5 units in front of the camera: with the camera at z = -10, hits must report
    // z = -5.
    canvas.SetPlaneDistance(5.0f);
    Image& pad = MakeImage(canvas.GetGameObject(), "Pad", Vector2::Zero(), {540.0f, 960.0f});
    DragRecorder& drags = RecordDrags(pad);
    drags.NoThreshold = true;

    // Pressed at the exact centre of the screen, which maps to the camera's own x and y, (1, 2).
    Down({270.0f, 480.0f});
    MoveTo({370.0f, 480.0f});
    ASSERT_EQ(drags.Drags.size(), 1u);
    // 960 pixels span 9.6 units: 100 pixels right of the centre is 1 unit right of the camera.
    EXPECT_TRUE(Vector3::Approximately(drags.Drags[0].PointerCurrentRaycast.WorldPosition,
                                       {2.0f, 2.0f, -5.0f}, 1e-4f));
    EXPECT_EQ(drags.Drags[0].EnterEventCamera(), &camera);
}

TEST_F(EventSystemTest, AReplacedHitTesterDecidesWhatIsHit) {
    Image& back = MakeImage(canvas.GetGameObject(), "Back", Vector2::Zero(), {300.0f, 300.0f});
    Image& front = MakeImage(canvas.GetGameObject(), "Front", Vector2::Zero(), {100.0f, 100.0f});
    Record(back);
    Record(front);
    // The standard raycaster is switched off so that the filter alone answers for the canvas;
    // otherwise the front image could still be found through it.
    canvas.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    FilteringRaycaster& filter = canvas.GetGameObject().AddComponent<FilteringRaycaster>();
    filter.Hidden = &front.GetGameObject();
    EXPECT_EQ(canvas.Raycaster(), &filter);

    Click(CenterOf(front));
    EXPECT_EQ(Take(), (Log{"Back:enter", "Back:down", "Back:up", "Back:click"}));

    filter.SetEnabled(false);  // no hit tester: the canvas takes no pointer input at all
    MoveTo({10.0f, 10.0f});
    // Drops whatever leaving the image has logged, so the last expectation is about the click
    // alone.
    Take();
    Click(CenterOf(front));
    EXPECT_EQ(Take(), Log{});
}

// Glass is made after Back with the same size, so it covers Back completely and would take each
// click. The three steps compare a group that does not block, an image that is not a raycast
// target and a fully transparent group, which still blocks.
TEST_F(EventSystemTest, GroupsThatDoNotBlockAndNonTargetsLetThePointerThrough) {
    Image& back = MakeImage(canvas.GetGameObject(), "Back", Vector2::Zero(), {300.0f, 300.0f});
    Image& glass = MakeImage(canvas.GetGameObject(), "Glass", Vector2::Zero(), {300.0f, 300.0f});
    Record(back);
    Record(glass);
    CanvasGroup& group = glass.GetGameObject().AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Click(CenterOf(glass));
    EXPECT_EQ(Take(), (Log{"Back:enter", "Back:down", "Back:up", "Back:click"}));

    group.SetBlocksRaycasts(true);
    glass.SetRaycastTarget(false);
    // Back was already hovered from the previous click, so no enter is logged this time.
    Click(CenterOf(glass) + Vector2{1.0f, 0.0f});
    EXPECT_EQ(Take(), (Log{"Back:down", "Back:up", "Back:click"}));

    glass.SetRaycastTarget(true);
    group.SetAlpha(0.0f);  // invisible but still in the way
    Click(CenterOf(glass));
    EXPECT_EQ(Take(), (Log{"Back:exit", "Glass:enter", "Glass:down", "Glass:up", "Glass:click"}));
}

TEST_F(EventSystemTest, AHigherSortedCanvasIsHitFirst) {
    Canvas& top = MakeCanvas("Top", 5);
    Image& under = MakeImage(canvas.GetGameObject(), "Under", Vector2::Zero(), {300.0f, 300.0f});
    Image& over = MakeImage(top.GetGameObject(), "Over", Vector2::Zero(), {300.0f, 300.0f});
    Record(under);
    Record(over);
    top.GetTransform().SetAsFirstSibling();  // earlier in the hierarchy, yet sorted above
    Click(CenterOf(under));
    EXPECT_EQ(Take(), (Log{"Over:enter", "Over:down", "Over:up", "Over:click"}));

    // Lowering the order below the other canvas swaps the two at once, with no change to the
    // hierarchy. The next pointer update therefore logs an exit from Over and an enter to Under
    // before the press.
    top.SetSortingOrder(-1);
    Click(CenterOf(under) + Vector2{1.0f, 0.0f});
    EXPECT_EQ(Take(), (Log{"Over:exit", "Under:enter", "Under:down", "Under:up", "Under:click"}));
}

// Selection changes before the press is delivered: select comes ahead of down. On empty space the
// old object is deselected first and hears its exit afterwards.
TEST_F(EventSystemTest, PressingSelectsAndPressingNothingDeselects) {
    Button& button = MakeButton(canvas.GetGameObject(), "Button", Vector2::Zero());
    Record(button);
    Click(CenterOf(button));
    EXPECT_EQ(Take(),
              (Log{"Button:enter", "Button:select", "Button:down", "Button:up", "Button:click"}));
    Click({5.0f, 5.0f});
    EXPECT_EQ(Take(), (Log{"Button:deselect", "Button:exit"}));
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
}

// The handler runs while A is still being selected, and its attempt to pick B would nest one
// selection inside another. The inner request is dropped with an error in the log, and the outer
// one stands.
TEST_F(EventSystemTest, SelectingFromASelectHandlerIsRefused) {
    Button& a = MakeButton(canvas.GetGameObject(), "A", {-100.0f, 0.0f});
    Button& b = MakeButton(canvas.GetGameObject(), "B", {100.0f, 0.0f});
    struct Greedy : ComponentT<Greedy>, ISelectHandler {
        Ref<GameObject> Other;
        void OnSelect(BaseEventData& e) override {
            e.GetEventSystem()->SetSelectedGameObject(Other.Get());
        }
    };
    a.GetGameObject().AddComponent<Greedy>().Other = &b.GetGameObject();
    // Has to exist before the selection is made, as the error is logged during that call.
    LogCapture capture;
    events.SetSelectedGameObject(&a.GetGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), &a.GetGameObject());
    EXPECT_TRUE(capture.Contains(ELogLevel::Error, "while a selection is being made"));
}

// A finger has no position between touches, so lifting it must end the hover as well: the exit
// follows the click without any move.
TEST_F(EventSystemTest, AFingerHoversOnlyWhileItTouches) {
    Image& target = MakeImage(canvas.GetGameObject(), "Target", Vector2::Zero(), {200.0f, 200.0f});
    Record(target);
    for (std::uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        input.BeginFrame();
        SDL_Event e{};
        e.type = type;
        // The same touch and finger ids go into both events, which makes the second one the
        // release of the first. SDL gives finger positions as fractions of the window, so 0.5 in
        // both axes is the centre of the target.
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 1;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        input.HandleEvent(e);
        Frame();
    }
    EXPECT_EQ(Take(),
              (Log{"Target:enter", "Target:down", "Target:up", "Target:click", "Target:exit"}));
    Idle(2);
    EXPECT_EQ(Take(), Log{}) << "a lifted finger stays lifted";
}

}  // namespace
}  // namespace engine::testing
