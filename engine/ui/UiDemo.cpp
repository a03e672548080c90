/*
 * Builds the demo's object tree, then connects its controls. BuildUiDemo makes the canvas, the
 * window and the pop-up in that order, and the builders record their controls in one UiDemo, whose
 * button order (three in the window, then Close) later steps index by number. Wire runs last,
 * because its listeners keep a copy of the filled-in struct. From then on the third and fourth
 * buttons go through ShowPopUp, which moves the focus, switches the window's input and fades the
 * pop-up, while the other listeners write the status line.
 */
#include "engine/ui/UiDemo.h"

#include <cmath>
#include <string>

#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTweens.h"
#include "kit/tween/TweenManager.h"

// Sections: palette and building blocks; the window; the pop-up; wiring.

namespace engine {

namespace {

// ---- Palette and building blocks ---------------------------------------------------------

constexpr Color kBackground = Color::FromRgba8(30, 42, 58);
constexpr Color kPanel = Color::FromRgba8(246, 242, 234);
constexpr Color kPanelEdge = Color::FromRgba8(44, 62, 80);
constexpr Color kInk = Color::FromRgba8(33, 37, 41);
// Shared by the button faces, the slider's fill and the mark of a chosen difficulty; kAccentSoft
// lies under that mark and shows while the choice is off.
constexpr Color kAccent = Color::FromRgba8(61, 126, 255);
constexpr Color kAccentSoft = Color::FromRgba8(214, 226, 250);
constexpr Color kTrack = Color::FromRgba8(200, 206, 214);
// Seconds the pop-up takes to fade in or out.
constexpr float kPopUpFade = 0.25f;

// Creates the object in the parent's own runtime, as its child. Both anchors sit on one point, so
// the size delta is the full size and the position is measured from that point; a caller that
// wants stretching changes the anchors afterwards.
RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 anchor,
                        Vector2 position, Vector2 size) {
    GameObject& o = parent.GetScene().Runtime().CreateGameObject(name, &parent.GetTransform());
    RectTransform& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& MakeStretched(GameObject& parent, const std::string& name) {
    // These are starting values that StretchToParent replaces; callers inset the result with
    // offsets.
    RectTransform& rect = MakeRect(parent, name, {0.5f, 0.5f}, Vector2::Zero(), Vector2::Zero());
    rect.StretchToParent();
    return rect;
}

Image& AddRounded(RectTransform& rect, Color color, float radius) {
    return rect.GetGameObject().AddComponent<Image>(color, EImageKind::RoundedRect, radius);
}

Text& AddLabel(RectTransform& rect, const std::string& content, float size, Color color,
               EFontStyle style, ETextAnchor alignment = ETextAnchor::MiddleCenter) {
    Text& text = rect.GetGameObject().AddComponent<Text>(content, size, color);
    text.SetFontStyle(style);
    text.SetAlignment(alignment);
    // Text lies over the control it names, so it is kept out of hit tests and the pointer finds
    // the graphic beneath.
    text.SetRaycastTarget(false);
    return text;
}

ColorBlock Tints() {
    // Starts from ColorBlock's defaults; the states not set below keep them.
    ColorBlock colors;
    colors.HighlightedColor = Color::FromRgba8(225, 232, 255);
    colors.PressedColor = Color::FromRgba8(170, 180, 210);
    colors.SelectedColor = Color::FromRgba8(232, 238, 255);
    colors.FadeDuration = 0.1f;
    return colors;
}

// The name serves both the object and its label's text, so what DemoButtonName returns matches
// what the button shows. The image is the target graphic, so the tints act on the face and not on
// the label.
Button& MakeButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    RectTransform& rect = MakeRect(parent, name, {0.5f, 0.5f}, position, size);
    Image& image = AddRounded(rect, kAccent, 32.0f);
    image.SetOutlineWidth(3.0f);
    image.SetOutlineColor(Color::FromRgba8(34, 84, 190));
    Button& button = rect.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    button.SetColors(Tints());
    RectTransform& label = MakeStretched(rect.GetGameObject(), "Label");
    AddLabel(label, name, 56.0f, Color::White(), EFontStyle::Bold);
    return button;
}

// ---- The window --------------------------------------------------------------------------

Slider& MakeSlider(GameObject& parent, Vector2 position) {
    // The caption is a sibling of the slider, not a child, and sits 70 units higher: with the
    // slider at y -190 it is at y -120.
    RectTransform& label = MakeRect(parent, "VolumeLabel", {0.5f, 0.5f},
                                    {position.x, position.y + 70.0f}, {700.0f, 70.0f});
    AddLabel(label, "Volume", 46.0f, kInk, EFontStyle::Normal, ETextAnchor::MiddleLeft);

    RectTransform& root = MakeRect(parent, "Volume", {0.5f, 0.5f}, position, {700.0f, 60.0f});
    RectTransform& track =
        MakeRect(root.GetGameObject(), "Background", {0.5f, 0.5f}, Vector2::Zero(), {0.0f, 24.0f});
    // Spreading the anchors over the parent's width makes the size delta's 0 mean "as wide as the
    // parent", while 24 stays the height.
    track.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    AddRounded(track, kTrack, 12.0f);
    RectTransform& fillArea = MakeStretched(root.GetGameObject(), "FillArea");
    // Taking 18 off the bottom and 18 off the top of the 60 high root leaves 24, the height of the
    // track.
    fillArea.SetOffsetMin({0.0f, 18.0f});
    fillArea.SetOffsetMax({0.0f, -18.0f});
    RectTransform& fill = MakeStretched(fillArea.GetGameObject(), "Fill");
    AddRounded(fill, kAccent, 12.0f);
    RectTransform& slideArea = MakeStretched(root.GetGameObject(), "HandleSlideArea");
    // The inset is half the knob's width of 60, so the knob does not stick out at either end: its
    // centre travels from 30 to 670 on the 700 wide slider.
    slideArea.SetOffsetMin({30.0f, 0.0f});
    slideArea.SetOffsetMax({-30.0f, 0.0f});
    RectTransform& handle =
        MakeRect(slideArea.GetGameObject(), "Handle", {0.5f, 0.5f}, Vector2::Zero(), {60.0f, 0.0f});
    Image& knob = AddRounded(handle, Color::White(), 30.0f);
    knob.SetOutlineWidth(4.0f);
    knob.SetOutlineColor(kAccent);

    Slider& slider = root.GetGameObject().AddComponent<Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetColors(Tints());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The range is set before the value, so that 70 is taken against a maximum of 100. The value
    // is set without raising the change event.
    slider.SetMaxValue(100.0f);
    slider.SetWholeNumbers(true);
    slider.SetValueWithoutNotify(70.0f);
    return slider;
}

void MakeDifficulty(GameObject& parent, Vector2 position, UiDemo& demo) {
    RectTransform& row = MakeRect(parent, "Difficulty", {0.5f, 0.5f}, position, {720.0f, 120.0f});
    ToggleGroup& group = row.GetGameObject().AddComponent<ToggleGroup>();
    demo.Difficulty = &group;
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // The centres land at x -245, 0 and 245. At 225 wide the toggles have gaps of 20 and span
        // 715 of the row's 720.
        RectTransform& rect =
            MakeRect(row.GetGameObject(), names[i], {0.5f, 0.5f},
                     {(static_cast<float>(i) - 1.0f) * 245.0f, 0.0f}, {225.0f, 110.0f});
        Image& back = AddRounded(rect, kAccentSoft, 24.0f);
        RectTransform& checkRect = MakeStretched(rect.GetGameObject(), "Check");
        Image& check = AddRounded(checkRect, kAccent, 24.0f);
        // The check covers the back image, which is the toggle's target graphic, so it has to let
        // the pointer through.
        check.SetRaycastTarget(false);
        RectTransform& label = MakeStretched(rect.GetGameObject(), "Label");
        AddLabel(label, names[i], 44.0f, kInk, EFontStyle::Bold);
        Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
        toggle.SetTargetGraphic(&back);
        toggle.SetColors(Tints());
        toggle.SetCheckGraphic(&check);
        // Normal is turned on before it joins the group. With no toggle on, the group's
        // EnsureValidState would pick the first registered one instead.
        toggle.SetIsOnWithoutNotify(i == 1);
        toggle.SetGroup(&group);
        demo.DifficultyToggles.push_back(&toggle);
    }
}

GameObject& MakeWindow(GameObject& canvas, UiDemo& demo) {
    RectTransform& window =
        MakeRect(canvas, "Window", {0.5f, 0.5f}, Vector2::Zero(), {900.0f, 1420.0f});
    Image& panel = AddRounded(window, kPanel, 48.0f);
    panel.SetOutlineWidth(5.0f);
    panel.SetOutlineColor(kPanelEdge);
    // ShowPopUp looks this group up to switch the window's input off while the pop-up is open.
    window.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& w = window.GetGameObject();

    RectTransform& title = MakeRect(w, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 120.0f});
    AddLabel(title, "Snipfall UI", 84.0f, kInk, EFontStyle::Bold);
    const char* names[] = {"Play", "Options", "Open pop-up"};
    for (int i = 0; i < 3; ++i) {
        // The buttons sit at y 400, 210 and 20, which leaves 40 between them at 150 high. They
        // take places 0 to 2 in Buttons, so the window has to be built before the pop-up adds
        // Close as 3.
        demo.Buttons.push_back(&MakeButton(
            w, names[i], {0.0f, 400.0f - static_cast<float>(i) * 190.0f}, {700.0f, 150.0f}));
    }
    demo.Volume = &MakeSlider(w, {0.0f, -190.0f});
    MakeDifficulty(w, {0.0f, -390.0f}, demo);
    RectTransform& status = MakeRect(w, "Status", {0.5f, 0.0f}, {0.0f, 110.0f}, {800.0f, 90.0f});
    demo.Status = &AddLabel(status, "Ready", 44.0f, kPanelEdge, EFontStyle::Normal);
    return w;
}

// ---- The pop-up --------------------------------------------------------------------------

GameObject& MakePopUp(GameObject& canvas, UiDemo& demo) {
    // Made after the window, so it is a later sibling and draws over it. Alpha starts at 0 to let
    // the first fade rise from nothing.
    RectTransform& root = MakeStretched(canvas, "PopUp");
    root.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    RectTransform& dim = MakeStretched(root.GetGameObject(), "Dim");
    dim.GetGameObject().AddComponent<Image>(Color(0.0f, 0.0f, 0.0f, 0.55f));
    RectTransform& panel =
        MakeRect(root.GetGameObject(), "Panel", {0.5f, 0.5f}, Vector2::Zero(), {780.0f, 560.0f});
    Image& back = AddRounded(panel, kPanel, 48.0f);
    back.SetOutlineWidth(5.0f);
    back.SetOutlineColor(kAccent);
    RectTransform& message =
        MakeRect(panel.GetGameObject(), "Message", {0.5f, 1.0f}, {0.0f, -170.0f}, {680.0f, 220.0f});
    AddLabel(message, "Hello from the pop-up! Text wraps to fit its box.", 52.0f, kInk,
             EFontStyle::Normal);
    demo.Buttons.push_back(
        &MakeButton(panel.GetGameObject(), "Close", {0.0f, -160.0f}, {420.0f, 140.0f}));
    // Built while active and switched off at the end; ShowPopUp turns it on.
    root.GetGameObject().SetActive(false);
    return root.GetGameObject();
}

// ---- Wiring ------------------------------------------------------------------------------

void ShowPopUp(UiDemo demo, bool show) {
    GameObject& popUp = *demo.PopUp;
    CanvasGroup& group = *popUp.GetComponent<CanvasGroup>();
    // The window is found as the parent of Play, so Play has to stay its direct child and the
    // window has to keep its CanvasGroup.
    CanvasGroup& window = *demo.Buttons[0]->GetGameObject().Parent()->GetComponent<CanvasGroup>();
    window.SetInteractable(!show);
    kit::tween::TweenManager* tweens =
        popUp.GetScene().Runtime().GetService<kit::tween::TweenManager>();
    if (tweens != nullptr) {
        // A fade still running must end first. If the pop-up is reopened during its fade-out, that
        // fade's completion would otherwise switch the object off while it is meant to be shown.
        DOKill(*tweens, group);
    }
    if (show) {
        // The object is made active before its Close button receives the focus.
        popUp.SetActive(true);
        group.SetInteractable(true);
        demo.Events->SetSelectedGameObject(&demo.Buttons[3]->GetGameObject());
    } else {
        // The object stays active until the fade-out ends, so its input goes off at once and the
        // focus returns to the button that opened it.
        group.SetInteractable(false);
        demo.Events->SetSelectedGameObject(&demo.Buttons[2]->GetGameObject());
    }
    const float target = show ? 1.0f : 0.0f;
    // Without a tween service the end state is set in one step.
    if (tweens == nullptr) {
        group.SetAlpha(target);
        popUp.SetActive(show);
        return;
    }
    // The completion runs up to a fade later, when the pop-up may be gone, so it goes through a
    // Ref and checks it. After a fade-in it changes nothing.
    Ref<GameObject> ref = &popUp;
    DOFade(*tweens, group, target, kPopUpFade).OnComplete([ref, show] {
        if (GameObject* o = ref.Get(); o != nullptr && !show) {
            o->SetActive(false);
        }
    });
}

void Wire(UiDemo& demo) {
    Text* status = demo.Status;
    for (Button* button : demo.Buttons) {
        // The name is read once, at wiring, so renaming the object later does not change the
        // message.
        const std::string name = DemoButtonName(*button);
        button->OnClick().AddListener([status, name] { status->SetText("Clicked " + name); });
    }
    // The listeners outlive BuildUiDemo's local struct, so they hold a copy of its pointers.
    // PopUp, Events and the four buttons must be set by now; later changes to the returned UiDemo
    // do not reach this copy.
    const UiDemo copy = demo;
    demo.Buttons[2]->OnClick().AddListener([copy] { ShowPopUp(copy, true); });
    demo.Buttons[3]->OnClick().AddListener([copy] { ShowPopUp(copy, false); });
    demo.Volume->OnValueChanged().AddListener([status](float v) {
        // Rounding before the cast keeps 69.6 from showing as 69; it gives 70.
        status->SetText("Volume " + std::to_string(static_cast<int>(std::lround(v))));
    });
    for (Toggle* toggle : demo.DifficultyToggles) {
        const std::string name = toggle->GetGameObject().Name();
        toggle->OnValueChanged().AddListener([status, name](bool on) {
            // Changing the choice raises this event for the toggle that goes off as well as the
            // one that comes on. Writing just for the latter keeps the message independent of
            // their order.
            if (on) {
                status->SetText("Difficulty: " + name);
            }
        });
    }
}

}  // namespace

std::string DemoButtonName(const Button& button) {
    return button.GetGameObject().Name();
}

UiDemo BuildUiDemo(SceneRuntime& runtime) {
    UiDemo demo;
    GameObject& root = runtime.CreateGameObject("UiDemo");
    root.AddComponent<RectTransform>();
    demo.MainCanvas = &root.AddComponent<Canvas>();
    // Expand keeps the whole reference area on screen, so the window fits in landscape too.
    root.AddComponent<CanvasScaler>().SetScreenMatchMode(EScreenMatchMode::Expand);
    root.AddComponent<GraphicRaycaster>();
    demo.Root = &root;

    // Siblings draw in the order they are made: background, window, pop-up.
    RectTransform& background = MakeStretched(root, "Background");
    background.GetGameObject().AddComponent<Image>(kBackground);
    MakeWindow(root, demo);
    demo.PopUp = &MakePopUp(root, demo);

    // A scene root of its own: it has no RectTransform, and under the canvas it would be reported
    // as an object that cannot be drawn.
    GameObject& events = runtime.CreateGameObject("EventSystem");
    demo.Events = &events.AddComponent<EventSystem>();
    demo.Events->SetFirstSelectedGameObject(&demo.Buttons[0]->GetGameObject());
    Wire(demo);
    return demo;
}

}  // namespace engine
