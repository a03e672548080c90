#pragma once
// A hand-built UI for tests: a runtime with a live scene, a screen of a chosen size, input, a
// tween manager and an event system, and helpers that make canvases, rectangles and controls
// and drive the pointer and keys frame by frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/tween/TweenManager.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiFixture() : screen(540, 960), input(540, 960) {
        runtime.SetService<Screen>(&screen);
        runtime.SetService<Input>(&input);
        runtime.SetService<kit::tween::TweenManager>(&tweens);
        clock.DeltaTime = kFrame;
        runtime.SetService<FrameClock>(&clock);
        runtime.CreateScene("Ui");
    }

    void SetScreen(int width, int height) {
        screen.SetSize(width, height);
        input.SetScreenSize(width, height);
    }

    /// A root overlay canvas with a hit tester; one canvas unit is one pixel unless a scaler
    /// is added.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = runtime.CreateGameObject(name);
        o.AddComponent<RectTransform>();
        Canvas& canvas = o.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        o.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    /// A rectangle pinned at its parent's centre (by default) with its pivot in the middle.
    RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 position,
                            Vector2 size, Vector2 anchor = {0.5f, 0.5f}) {
        GameObject& o = runtime.CreateGameObject(name, &parent.GetTransform());
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    RectTransform& MakeRect(Component& parent, const std::string& name, Vector2 position,
                            Vector2 size) {
        return MakeRect(parent.GetGameObject(), name, position, size);
    }

    Image& MakeImage(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color = Color::White()) {
        RectTransform& rect = MakeRect(parent, name, position, size);
        return rect.GetGameObject().AddComponent<Image>(color);
    }

    /// A button with an image (its target graphic) at a place of its parent.
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 position,
                       Vector2 size = {100.0f, 50.0f}) {
        Image& image = MakeImage(parent, name, position, size);
        Button& button = image.GetGameObject().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        return button;
    }

    EventSystem& MakeEventSystem() {
        GameObject& o = runtime.CreateGameObject("EventSystem");
        return o.AddComponent<EventSystem>();
    }

    /// One frame: input begins, the pointer acts, the scene (and the event system) updates.
    void Frame() {
        runtime.Update();
        tweens.Update(kFrame);
    }
    void Pointer(EPointerAction action, Vector2 position) {
        input.BeginFrame();
        input.InjectPointer(action, position);
        Frame();
    }
    void MoveTo(Vector2 p) { Pointer(EPointerAction::Move, p); }
    void Down(Vector2 p) { Pointer(EPointerAction::Down, p); }
    void Up(Vector2 p) { Pointer(EPointerAction::Up, p); }
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }
    /// A key going down (this frame) and, with release, up again the next frame.
    void PressKey(SDL_Keycode key, bool release = true) {
        input.BeginFrame();
        SendKey(key, true);
        Frame();
        if (release) {
            input.BeginFrame();
            SendKey(key, false);
            Frame();
        }
    }
    void SendKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        input.HandleEvent(e);
    }
    /// Frames with nothing new from the input.
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            Frame();
        }
    }
    /// The centre of a rectangle on the screen, in pixels.
    static Vector2 CenterOf(const Component& c) {
        const auto corners = c.GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    Screen screen;
    Input input;
    kit::tween::TweenManager tweens;
    FrameClock clock;
    // After the services it uses, so it is destroyed first.
    SceneRuntime runtime;
};

}  // namespace engine::testing
