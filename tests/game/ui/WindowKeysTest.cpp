// The window keys of a layer: Escape, P and R go to the window on top first and then, unused, to
// every window as shortcuts, one command a frame; while keys are in use a window that opens
// selects its first control, and the first key after pointer use selects the top window's first
// control whichever layer notices the key first.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/ui/ISelectableMapper.h"
#include "game/ui/IWindowKeys.h"
#include "game/ui/WindowKeys.h"

namespace game::testing {
namespace {

using engine::EKey;

/// A controller with a button in its view (its first control) that takes the keys it is told.
template <int N>
class KeyController : public TestController<N>, public IDefaultSelectable, public IWindowKeys {
public:
    using TestController<N>::TestController;

    engine::Selectable* DefaultSelectable() const override {
        return this->View->GetGameObject().template GetComponent<engine::Button>();
    }
    bool OnWindowKey(EKey key) override { return Take(WindowKeysTaken, key, ":key "); }
    bool OnShortcutKey(EKey key) override { return Take(ShortcutKeysTaken, key, ":shortcut "); }

    std::vector<EKey> WindowKeysTaken;
    std::vector<EKey> ShortcutKeysTaken;
    std::vector<std::string> Heard;

private:
    bool Take(const std::vector<EKey>& taken, EKey key, const char* how) {
        for (EKey k : taken) {
            if (k == key) {
                Heard.push_back(Tag(N) + how + std::to_string(static_cast<int>(key)));
                return true;
            }
        }
        return false;
    }
};

using Hud = TestWindow<"Hud", Markers<>, KeyController<0>>;
using Pause = TestWindow<"Pause", Markers<IPopUp>, KeyController<1>>;

/// A layer whose stack holds one window without controls, as the project layer's black screen.
class BareStack : public IWindowsController {
public:
    const std::vector<IWindow*>& Windows() const override { return _windows; }
    void Reset() override {}
    void Push(IWindow& window) { _windows.push_back(&window); }

private:
    std::vector<IWindow*> _windows;
};

class BareWindow : public IWindow {
public:
    std::string Name() const override { return "BlackScreen"; }
    void SetState(const UiWindowState&) override {}
    void Back() override {}
    std::vector<IUiElement*> GetUiElements() const override { return {}; }
};

class WindowKeysTest : public WindowFixture {
protected:
    WindowKeysTest() {
        runtime.SetService(&input);
        scope.Bind<engine::Input>().FromInstance(input);
        scope.Bind<UiInputMode>().FromInstance(mode);
    }

    template <int N>
    void BindButtonView() {
        engine::GameObject& view =
            engine::GameObject::Create(runtime.TemplateScene(), "View" + Tag(N));
        engine::RequireRectTransform(view);
        view.AddComponent<TestView<N>>();
        view.AddComponent<engine::Button>();
        UiBindExtensions::BindUiView<KeyController<N>, TestView<N>>(scope, view,
                                                                    &canvas->GetTransform(), false);
    }

    void StartBoth() {
        BindButtonView<0>();
        BindButtonView<1>();
        BindWindow<Hud>();
        BindWindow<Pause>();
        Start();
        keys = &scope.Resolve<WindowKeys>();
        events = engine::EventSystem::Current(runtime);
        Hook<0>().WindowKeysTaken = {EKey::Escape, EKey::P};
        Hook<1>().WindowKeysTaken = {EKey::Escape, EKey::P};
        Hook<1>().ShortcutKeysTaken = {EKey::R};
    }

    template <int N>
    KeyController<N>& Hook() {
        return scope.Resolve<KeyController<N>>();
    }
    template <int N>
    engine::GameObject* Button() {
        return &scope.Resolve<TestView<N>>().GetGameObject();
    }

    /// One frame in which the given keys go down (and up again), then the layer's keys tick.
    void Frame(std::vector<SDL_Keycode> codes, WindowKeys* other = nullptr) {
        input.BeginFrame();
        for (SDL_Keycode code : codes) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = code;
            input.HandleEvent(e);
        }
        if (other != nullptr) {
            other->Tick();
        }
        keys->Tick();
        input.BeginFrame();
        for (SDL_Keycode code : codes) {
            SDL_Event e{};
            e.type = SDL_KEYUP;
            e.key.keysym.sym = code;
            input.HandleEvent(e);
        }
    }
    void Click() {
        input.BeginFrame();
        input.InjectPointer(engine::EPointerAction::Down, {10.0f, 10.0f});
        keys->Tick();
        input.BeginFrame();
        input.InjectPointer(engine::EPointerAction::Up, {10.0f, 10.0f});
    }
    std::vector<std::string> Heard() {
        std::vector<std::string> all = Hook<0>().Heard;
        all.insert(all.end(), Hook<1>().Heard.begin(), Hook<1>().Heard.end());
        Hook<0>().Heard.clear();
        Hook<1>().Heard.clear();
        return all;
    }

    engine::Input input;
    UiInputMode mode;
    WindowKeys* keys = nullptr;
    engine::EventSystem* events = nullptr;
};

TEST_F(WindowKeysTest, ACommandKeyGoesToTheTopWindowFirstThenToShortcuts) {
    StartBoth();
    Open<Hud>();
    Open<Pause>();
    struct Case {
        SDL_Keycode Code;
        std::vector<std::string> Heard;
    };
    // Escape (5) and P: the pause window on top takes them, the HUD below never hears them.
    // R: the pause window does not take it as its own key, but as a shortcut.
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, {"B:key " + std::to_string(static_cast<int>(EKey::Escape))}},
        {SDLK_p, {"B:key " + std::to_string(static_cast<int>(EKey::P))}},
        {SDLK_r, {"B:shortcut " + std::to_string(static_cast<int>(EKey::R))}},
        {SDLK_SPACE, {}},
    };
    for (const Case& c : cases) {
        Frame({c.Code});
        EXPECT_EQ(Heard(), c.Heard) << SDL_GetKeyName(c.Code);
    }
    Back();
    Frame({SDLK_ESCAPE});
    EXPECT_EQ(Heard(), std::vector<std::string>{"A:key 5"}) << "the HUD is on top again";
}

TEST_F(WindowKeysTest, OneCommandAFrame) {
    StartBoth();
    Open<Hud>();
    Open<Pause>();
    // Escape and R in one frame: Escape is looked at first and used; R waits for its own press.
    Frame({SDLK_r, SDLK_ESCAPE});
    EXPECT_EQ(Heard(), std::vector<std::string>{"B:key 5"});
}

TEST_F(WindowKeysTest, AWindowThatOpensWhileKeysAreInUseSelectsItsFirstControl) {
    StartBoth();
    Open<Hud>();
    Frame({SDLK_DOWN});
    ASSERT_EQ(events->CurrentSelectedGameObject(), Button<0>()) << "the first key";
    Open<Pause>();
    EXPECT_EQ(events->CurrentSelectedGameObject(), Button<1>());
    Back();
    Click();
    events->SetSelectedGameObject(nullptr);
    Open<Pause>();
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr) << "after a pointer press";
}

TEST_F(WindowKeysTest, TheFirstKeySelectsTheTopWindowsFirstControlWhicheverLayerSeesItFirst) {
    StartBoth();
    Open<Hud>();
    // The project layer ticks first and holds only the black screen, which has no controls.
    BareStack projectStack;
    BareWindow blackScreen;
    projectStack.Push(blackScreen);
    WindowKeys project(projectStack, {}, scope.Resolve<ISelectableMapper>(), *bus, &input, &mode,
                       EWindowLayer::Project);
    Frame({SDLK_DOWN}, &project);
    EXPECT_TRUE(mode.KeysInUse());
    EXPECT_EQ(events->CurrentSelectedGameObject(), Button<0>());
    // Only the first key selects: a control chosen since then stays.
    events->SetSelectedGameObject(Button<1>());
    Frame({SDLK_DOWN}, &project);
    EXPECT_EQ(events->CurrentSelectedGameObject(), Button<1>());
}

}  // namespace
}  // namespace game::testing
