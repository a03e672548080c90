#pragma once
// A scope for the menus' screens: a live scene with input, an event system, the tween clock and
// the view templates read from the shipped view files, plus recording stand-ins for the scene
// loading, the player data and the analytics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/loading/SignalBlackScreen.h"
#include "game/screens/menus/MenusComponents.h"
#include "game/screens/menus/SignalQuestionChoice.h"
#include "game/services/IAnalyticsService.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/SignalExtensions.h"
#include "game/ui/SimpleUiComponents.h"
#include "game/ui/SimpleUiInstaller.h"
#include "game/ui/UiBindExtensions.h"
#include "game/ui/WindowsController.h"
#include "game/util/EScene.h"
#include "kit/di/Container.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"

namespace game::testing {

class RecordingSceneLoadingManager : public ISceneLoadingManager {
public:
    const std::string& CurrentScene() const override { return _current; }
    void LoadScene(const std::string& key) override { Loaded.push_back(key); }
    void LoadScene(EScene key) override {
        for (const auto& entry : EnumNames<EScene>::Entries) {
            if (entry.Value == key) {
                Loaded.emplace_back(entry.Name);
            }
        }
    }
    void ReloadScene() override { Loaded.push_back("(reload)"); }

    std::vector<std::string> Loaded;

private:
    std::string _current = "SplashScene";
};

/// Player data that is never stored: a new player's record until a test changes it.
class MemoryPlayerData : public ICommonPlayerDataService<CommonPlayerData> {
public:
    CommonPlayerData& GetData() override { return Data; }
    void Save(const CommonPlayerData& value) override { Data = value; }
    void Remove() override { Data = {}; }

    CommonPlayerData Data;
};

class RecordingAnalytics : public IAnalyticsService {
public:
    void SendRequest(const std::string& message) override { Sent.push_back(message); }
    std::vector<std::string> Sent;
};

class NoPrefabs : public engine::IPrefabSource {
public:
    const engine::GameObject& LoadPrefab(std::string_view name) override {
        throw engine::SceneFileError("no prefab \"" + std::string(name) + "\" in menu tests");
    }
};

class MenusFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MenusFixture() : screen(540, 960), input(540, 960) {
        runtime.SetService<engine::Screen>(&screen);
        runtime.SetService<engine::Input>(&input);
        runtime.SetService<kit::tween::TweenManager>(&tweens);
        clock.DeltaTime = kFrame;
        runtime.SetService<engine::FrameClock>(&clock);
        runtime.CreateScene("Menus");
        engine::RegisterRenderComponents(registry);
        engine::RegisterUiComponents(registry);
        RegisterSimpleUiComponents(registry);
        RegisterMenusComponents(registry);
        events = &runtime.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        bus.DeclareSignal<SignalBlackScreen>();
        bus.DeclareSignal<SignalQuestionChoice>();
        scope.Bind<kit::signals::SignalBus>().FromInstance(bus);
        scope.Bind<kit::tween::TweenManager>().FromInstance(tweens);
    }

    static std::string ViewPath(const std::string& name) {
        return std::string(SNIPFALL_ASSETS) + "/views/" + name + ".json";
    }
    /// The shipped template of that name (read once per test).
    const engine::GameObject& Template(const std::string& name) {
        return reader.ReadPrefab(ViewPath(name));
    }
    /// A live copy of a shipped canvas template.
    engine::GameObject& MakeCanvas(const std::string& name) {
        canvas = &runtime.Instantiate(Template(name));
        return *canvas;
    }
    template <typename TController, typename TView>
    void BindView(const std::string& templateName, engine::GameObject* parent) {
        UiBindExtensions::BindUiView<TController, TView>(
            scope, Template(templateName), parent != nullptr ? &parent->GetTransform() : nullptr,
            false);
    }
    template <typename TWindow>
    void BindWindow() {
        scope.BindInterfacesAndSelfTo<TWindow>().AsSingle();
    }

    /// Installs the window framework for the layer (its signals are declared from then on).
    void Install(EWindowLayer layer = EWindowLayer::Local) {
        SimpleUiInstaller installer(layer);
        scope.Install(installer);
        _installed = true;
    }
    /// Installs (unless done already) and starts the scope.
    void Start(EWindowLayer layer = EWindowLayer::Local) {
        if (!_installed) {
            Install(layer);
        }
        scope.Start();
        stack = &scope.Resolve<WindowsController>();
    }

    /// Window names on the stack, top first.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        const auto& windows = stack->Windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            names.push_back((*it)->Name());
        }
        return names;
    }

    /// One frame: the scene (and the event system) updates, then the tweens move on.
    void Frame() {
        runtime.Update();
        tweens.Update(kFrame);
        runtime.FlushDestroyed();
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            Frame();
        }
    }
    /// Moves the tween clock alone on by seconds (one step; nothing else updates).
    void Tween(float seconds) { tweens.Update(seconds); }
    void Click(engine::Vector2 p) {
        for (engine::EPointerAction action :
             {engine::EPointerAction::Down, engine::EPointerAction::Up}) {
            input.BeginFrame();
            input.InjectPointer(action, p);
            Frame();
        }
    }
    /// The centre of a UI object on the screen, in pixels.
    static engine::Vector2 CenterOf(const engine::Component& c) {
        const auto corners =
            c.GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    engine::Screen screen;
    engine::Input input;
    kit::tween::TweenManager tweens;
    engine::FrameClock clock;
    engine::SceneRuntime runtime;
    engine::ComponentRegistry registry;
    NoPrefabs prefabs;
    engine::SceneFile reader{runtime, registry, prefabs};
    engine::EventSystem* events = nullptr;
    engine::GameObject* canvas = nullptr;
    kit::signals::SignalBus bus;
    kit::di::Container scope{"menus"};
    WindowsController* stack = nullptr;

private:
    bool _installed = false;
};

}  // namespace game::testing
