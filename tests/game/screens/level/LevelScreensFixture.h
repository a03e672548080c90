#pragma once
// A level scope for the level's screens, without the systems: a live scene with an event system
// and a canvas, a world holding the stage, camera and player entities, the Local window stack of
// SimpleUiInstaller, the shipped view templates bound to their controllers, and recording
// stand-ins for the scene loading, analytics, pause and player-data services. Nothing runs the
// world here, so a stage change shows as the stage entity's pending ChangeStageComponent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/gameplay/TouchpadView.h"
#include "game/gameplay/TouchpadViewController.h"
#include "game/screens/level/GameHudWindow.h"
#include "game/screens/level/GameInitializer.h"
#include "game/screens/level/GameOverWindow.h"
#include "game/screens/level/InGameButtonsWindow.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/screens/level/LevelCompleteWindow.h"
#include "game/screens/level/LevelScreensComponents.h"
#include "game/screens/level/StartToPlayWindow.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/services/IAnalyticsService.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "game/ui/SimpleUiComponents.h"
#include "game/ui/SimpleUiInstaller.h"
#include "game/ui/UiBindExtensions.h"
#include "game/ui/WindowsController.h"
#include "game/world/Components.h"
#include "game/world/PauseService.h"
#include "kit/di/Container.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"

namespace game::testing {

/// The player's record kept in memory; every Save is noted.
class InMemoryPlayerData : public ICommonPlayerDataService<CommonPlayerData> {
public:
    CommonPlayerData& GetData() override { return Data; }
    void Save(const CommonPlayerData& value) override {
        Data = value;
        Saved.push_back(value);
    }
    void Remove() override { Data = {}; }

    CommonPlayerData Data;
    std::vector<CommonPlayerData> Saved;
};

/// Notes every event; Sending (if set) runs just before an event is noted.
class RecordingAnalytics : public IAnalyticsService {
public:
    void SendRequest(const std::string& message) override {
        if (Sending) {
            Sending(message);
        }
        Sent.push_back(message);
    }
    std::vector<std::string> Sent;
    std::function<void(const std::string&)> Sending;
};

/// Notes each request as "load <key>" or "reload"; Requested (if set) runs at the request.
class RecordingSceneLoading : public ISceneLoadingManager {
public:
    const std::string& CurrentScene() const override { return Current; }
    void LoadScene(const std::string& key) override { Note("load " + key); }
    void LoadScene(EScene key) override {
        Note("load " + std::string(EnumNames<EScene>::Entries[static_cast<int>(key)].Name));
    }
    void ReloadScene() override { Note("reload"); }

    std::string Current = "Level_Test";
    std::vector<std::string> Requests;
    std::function<void()> Requested;

private:
    void Note(std::string request) {
        if (Requested) {
            Requested();
        }
        Requests.push_back(std::move(request));
    }
};

class RecordingPause : public IPauseService {
public:
    void PauseGame(bool value) override { Calls.push_back(value); }
    std::vector<bool> Calls;
};

/// The view files of the level's screens name no prefabs.
class NoPrefabs : public engine::IPrefabSource {
public:
    const engine::GameObject& LoadPrefab(std::string_view name) override {
        throw engine::SceneFileError("no prefab \"" + std::string(name) + "\" in view files");
    }
};

/// The shipped view templates, read once per test.
class ViewTemplates {
public:
    explicit ViewTemplates(engine::SceneRuntime& runtime) : _runtime(runtime) {
        engine::RegisterUiComponents(Registry);
        RegisterSimpleUiComponents(Registry);
        RegisterGameplayComponents(Registry);
        RegisterLevelScreensComponents(Registry);
    }

    const engine::GameObject& Read(const std::string& name) {
        engine::SceneFile reader(_runtime, Registry, _prefabs);
        return reader.ReadPrefab(std::string(SNIPFALL_ASSETS) + "/views/" + name + ".json");
    }

    engine::ComponentRegistry Registry;

private:
    engine::SceneRuntime& _runtime;
    NoPrefabs _prefabs;
};

class LevelScreensFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    LevelScreensFixture() {
        runtime.SetService(&screen);
        runtime.SetService(&tweens);
        runtime.SetActiveScene(scene);
        runtime.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        canvas = &runtime.CreateGameObject("Canvas");
        engine::RequireRectTransform(*canvas);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();

        stage = world.NewEntity();
        stage.Get<GameStageComponent>().Value = EGameStage::Play;
        camera = world.NewEntity();
        camera.Get<CameraComponent>();
        player = world.NewEntity();
        player.Get<PlayerComponent>();

        bus.DeclareSignal<SignalJoystickUpdate>().OptionalSubscriber();
        scope.Bind<kit::signals::SignalBus>().FromInstance(bus);
        scope.Bind<kit::ecs::World>().FromInstance(world);
        scope.Bind<ICommonPlayerDataService<CommonPlayerData>>().FromInstance(playerData);
        scope.Bind<IAnalyticsService>().FromInstance(analytics);
        scope.Bind<ISceneLoadingManager>().FromInstance(sceneLoading);
        scope.Bind<IPauseService>().FromInstance(pause);
    }

    ~LevelScreensFixture() override { scope.Dispose(); }

    /// Binds the six views and windows as the level scope does, installs the Local stack and
    /// starts the scope (GameInitializer opens the start prompt).
    void Start() {
        engine::Transform* parent = &canvas->GetTransform();
        Bind<InGameMenuController, InGameMenuView>("InGameMenuView", parent);
        Bind<TouchpadViewController, TouchpadView>("TouchpadView", parent);
        Bind<GameOverController, GameOverView>("GameOverView", parent);
        Bind<LevelCompleteController, LevelCompleteView>("LevelCompleteView", parent);
        Bind<InGameButtonsController, InGameButtonsView>("InGameButtonsView", parent);
        Bind<StartToPlayController, StartToPlayView>("StartToPlayView", parent);
        scope.BindInterfacesAndSelfTo<InGameMenuWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<GameHudWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<GameOverWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<LevelCompleteWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<StartToPlayWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<InGameButtonsWindow>().AsSingle();
        scope.BindInterfacesAndSelfTo<GameInitializer>().AsSingle();
        SimpleUiInstaller installer(EWindowLayer::Local);
        scope.Install(installer);
        scope.Start();
        stack = &scope.Resolve<WindowsController>();
    }

    /// Opens a window by name, as the level's systems do.
    void Open(const std::string& name) {
        SignalExtensions::OpenWindow(bus, name, EWindowLayer::Local);
    }
    void Back() { SignalExtensions::BackWindow(bus, EWindowLayer::Local); }
    /// Names on the window stack, top first.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        const auto& windows = stack->Windows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            names.push_back((*it)->Name());
        }
        return names;
    }

    void Click(CustomButton& button) {
        engine::PointerEventData click(engine::EventSystem::Current(runtime));
        button.OnPointerClick(click);
    }
    void RunTweens(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            tweens.Update(Frame);
        }
    }

    template <typename T>
    T& Resolve() {
        return scope.Resolve<T>();
    }
    /// A component of the object at path below the view of type TView.
    template <typename TComponent, typename TView>
    TComponent& Part(const std::string& path) {
        engine::Transform* found = Resolve<TView>().GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        auto* component = found->GetGameObject().template GetComponent<TComponent>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    template <typename TView>
    std::string TextAt(const std::string& path) {
        return Part<engine::Text, TView>(path).GetText();
    }
    /// The stage the screens asked for and the world has not applied yet.
    std::optional<EGameStage> RequestedStage() const {
        const auto* change = stage.TryGet<ChangeStageComponent>();
        return change != nullptr ? std::optional<EGameStage>(change->Value) : std::nullopt;
    }

    // Services before the runtime, the runtime before the scope: the scope's views live in the
    // runtime's scene and are released with the scope first.
    engine::Screen screen{540, 960};
    kit::tween::TweenManager tweens;
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Level_Test");
    ViewTemplates templates{runtime};
    engine::GameObject* canvas = nullptr;
    kit::ecs::World world;
    kit::ecs::Entity stage;
    kit::ecs::Entity camera;
    kit::ecs::Entity player;
    kit::signals::SignalBus bus;
    InMemoryPlayerData playerData;
    RecordingAnalytics analytics;
    RecordingSceneLoading sceneLoading;
    RecordingPause pause;
    kit::di::Container scope{"[GAME CONTEXT]"};
    WindowsController* stack = nullptr;

private:
    template <typename TController, typename TView>
    void Bind(const std::string& file, engine::Transform* parent) {
        UiBindExtensions::BindUiView<TController, TView>(scope, templates.Read(file), parent,
                                                         false);
    }
};

}  // namespace game::testing
