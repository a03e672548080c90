#pragma once
// A project as the scene change sees it, headless: a real scene manager over a temporary assets
// folder of tiny scene files, a project scope holding the signal bus, the scene manager, the frame
// timers and the scene loading manager, and a frame pump in the engine's order (scene operations,
// objects, scopes, frame timers, deferred destruction).
//
// Stand-ins record into one journal: the black screen (completes a fade FadeFrames frames after
// it was asked for), the project layer's window stack (notes what it is asked to open) and a
// listener of SignalGameInit. The scene files carry recording components: SceneProbe notes its
// scene's load and unload, the installers note their run and bind a start-up hook that notes its
// start and its teardown, InjectProbe notes the scope it was injected from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/core/FrameClock.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "game/screens/loading/IDataAssetInstaller.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/loading/LoadingComponents.h"
#include "game/screens/loading/SceneContext.h"
#include "game/screens/loading/SceneLoadingManager.h"
#include "game/screens/loading/SignalBlackScreen.h"
#include "game/screens/loading/SignalGameInit.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/WindowSignals.h"
#include "game/world/UidGenerator.h"
#include "kit/di/Container.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/signals/SignalBus.h"

namespace game::testing {

inline constexpr float FrameTime = 1.0f / 60.0f;

/// What happened, in order, with the frame it happened in.
class Journal {
public:
    struct Line {
        std::int64_t Frame = 0;
        std::string Text;
    };

    explicit Journal(const engine::FrameClock& clock) : _clock(clock) {}

    void Add(std::string text) { _lines.push_back({_clock.FrameCount, std::move(text)}); }
    void Clear() { _lines.clear(); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : _lines) {
            texts.push_back(line.Text);
        }
        return texts;
    }
    bool Has(std::string_view text) const { return Find(text) != nullptr; }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                              [&](const Line& l) { return l.Text == text; }));
    }
    /// The first line with this text, or null.
    const Line* Find(std::string_view text) const {
        for (const Line& line : _lines) {
            if (line.Text == text) {
                return &line;
            }
        }
        return nullptr;
    }
    /// Position of the first line with this text; -1 when there is none.
    int IndexOf(std::string_view text) const {
        for (std::size_t i = 0; i < _lines.size(); ++i) {
            if (_lines[i].Text == text) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    const engine::FrameClock& _clock;
    std::vector<Line> _lines;
};

/// Notes "loaded <scene>" when its scene is placed and "unloaded <scene>" when it is destroyed.
class SceneProbe : public engine::ComponentT<SceneProbe> {
public:
    static constexpr std::string_view TypeName = "SceneProbe";

protected:
    void Awake() override {
        _scene = GetGameObject().GetScene().Name();
        Note("loaded " + _scene);
    }
    void OnDestroy() override { Note("unloaded " + _scene); }

private:
    void Note(std::string text) {
        if (auto* journal = GetGameObject().GetScene().Runtime().GetService<Journal>()) {
            journal->Add(std::move(text));
        }
    }
    std::string _scene;
};

/// A start-up hook bound by the recording installers.
class StartHook : public kit::di::IInitializable, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<Journal&, kit::di::Container&, std::string>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::IDisposable>;

    StartHook(Journal& journal, kit::di::Container& scope, std::string tag)
        : _journal(journal), _scope(scope.Name()), _tag(std::move(tag)) {}

    void Initialize() override {
        _journal.Add("start " + _tag + " in " + _scope);
        if (_tag.starts_with("bad start")) {
            throw std::runtime_error("start-up of " + _tag + " failed");
        }
    }
    void Dispose() override { _journal.Add("dispose " + _tag); }

private:
    Journal& _journal;
    std::string _scope;
    std::string _tag;
};

/// Notes "install <tag>", then binds a StartHook with the tag; throws instead when _throws.
template <typename TSelf>
class RecordingInstallerBase : public engine::ComponentT<TSelf> {
public:
    static void Describe(engine::TypeBuilder<TSelf>& t) {
        t.Field("_tag", &TSelf::_tag);
        t.Field("_throws", &TSelf::_throws);
    }

    void Install(kit::di::Container& container) {
        container.Resolve<Journal>().Add("install " + _tag);
        if (_throws) {
            throw std::runtime_error("installer " + _tag + " failed");
        }
        container.BindInterfacesTo<StartHook>().AsSingle().WithArguments(_tag);
    }

    std::string _tag;
    bool _throws = false;
};

class RecordingInstaller : public RecordingInstallerBase<RecordingInstaller>,
                           public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "RecordingInstaller";
    void InstallBindings(kit::di::Container& container) override { Install(container); }
};

class RecordingDataAssetInstaller : public RecordingInstallerBase<RecordingDataAssetInstaller>,
                                    public IDataAssetInstaller {
public:
    static constexpr std::string_view TypeName = "RecordingDataAssetInstaller";
    void InstallBindings(kit::di::Container& container) override { Install(container); }
};

/// Notes "inject <object path> from <scope>" when the scope injects it.
class InjectProbe : public engine::ComponentT<InjectProbe> {
public:
    static constexpr std::string_view TypeName = "InjectProbe";
    using InjectMethod = kit::di::Deps<Journal&, kit::di::Container&>;

    void Construct(Journal& journal, kit::di::Container& scope) {
        journal.Add("inject " + GetGameObject().Path() + " from " + scope.Name());
    }
};

class LoadingFixture : public ::testing::Test {
protected:
    /// Frames the stand-in black screen takes for a fade.
    static constexpr int FadeFrames = 3;

    LoadingFixture()
        : _root(MakeAssetsFolder()),
          Assets(_root, Runtime, Registry),
          Scenes(Runtime, Assets, &Clock),
          Log(Clock) {
        UidGenerator::Clear();
        Runtime.SetService<Journal>(&Log);
        RegisterLoadingComponents(Registry);
        Registry.Register<SceneProbe>();
        Registry.Register<RecordingInstaller>();
        Registry.Register<RecordingDataAssetInstaller>();
        Registry.Register<InjectProbe>();
        DeclareSignals();
        Project.Bind<kit::signals::SignalBus>().FromInstance(Bus);
        Project.Bind<engine::SceneManager>().FromInstance(Scenes);
        Project.Bind<kit::rx::FrameScheduler>().FromInstance(Timers);
        Project.Bind<Journal>().FromInstance(Log);
        Project.BindInterfacesAndSelfTo<SceneLoadingManager>().AsSingle();
        Project.SetFrameClock([this] { return Clock.FrameCount; });
        Project.Start();
    }

    ~LoadingFixture() override {
        Subscriptions.Dispose();
        Project.Dispose();
        while (!Runtime.Scenes().empty()) {
            Runtime.UnloadSceneImmediate(*Runtime.Scenes().back());
        }
        UidGenerator::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    /// The manager, made on first use (it reads the active scene then).
    SceneLoadingManager& Manager() { return Project.Resolve<SceneLoadingManager>(); }

    /// Writes assets/scenes/<name>.json.
    void WriteScene(const std::string& name, const std::string& json) const {
        std::ofstream(_root / "scenes" / (name + ".json")) << json;
    }

    /// One frame, in the engine's order.
    void Frame() {
        ++Clock.FrameCount;
        Clock.DeltaTime = FrameTime;
        Scenes.Update();
        Runtime.Update();
        Project.Tick();
        Timers.Tick(FrameTime);
        Runtime.FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    /// Pumps frames until done() holds; fails the test after maxFrames.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame();
        }
        ASSERT_TRUE(done()) << "not reached within " << maxFrames << " frames";
    }
    /// Pumps frames until the journal has the line.
    void RunUntilLogged(const std::string& line, int maxFrames = 300) {
        RunUntil([&] { return Log.Has(line); }, maxFrames);
    }

    /// The SceneContext of the loaded scene's root object, or null.
    SceneContext* ContextOf(const std::string& scene, const std::string& object) const {
        engine::GameObject* root = Scenes.FindScopeObject(scene, object);
        return root != nullptr ? root->GetComponent<SceneContext>() : nullptr;
    }
    std::vector<std::string> LoadedSceneNames() const {
        std::vector<std::string> names;
        for (const engine::Scene* scene : Scenes.LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    /// A level scene: "[GAME CONTEXT]" with its installer, then a probe.
    static std::string LevelJson(const std::string& tag) {
        return R"({"objects": [
            {"name": "[GAME CONTEXT]", "components": [{"type": "SceneContext"},
                {"type": "RecordingInstaller", "_tag": ")" +
               tag + R"("}]},
            {"name": "Probe", "components": [{"type": "SceneProbe"}]}]})";
    }
    /// A scene with both scope objects, each with an installer tagged by its name.
    static std::string TwoContextsJson() {
        return R"({"objects": [
            {"name": "[GAME CONTEXT]", "components": [{"type": "SceneContext"},
                {"type": "RecordingInstaller", "_tag": "game"}]},
            {"name": "[MENU CONTEXT]", "components": [{"type": "SceneContext"},
                {"type": "RecordingInstaller", "_tag": "menu"}]},
            {"name": "Probe", "components": [{"type": "SceneProbe"}]}]})";
    }

    engine::FrameClock Clock;
    engine::SceneRuntime Runtime;
    engine::ComponentRegistry Registry;

private:
    std::filesystem::path _root;

protected:
    engine::AssetDatabase Assets;
    engine::SceneManager Scenes;
    kit::rx::FrameScheduler Timers;
    kit::signals::SignalBus Bus;
    Journal Log;
    /// What the stand-in black screen was asked for, in order.
    std::vector<SignalBlackScreen> Fades;
    kit::rx::CompositeDisposable Subscriptions;
    kit::di::Container Project{"project"};

private:
    std::filesystem::path MakeAssetsFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("snipfall_loading_" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::ofstream(root / "scenes" / "LoadingScene.json")
            << R"({"objects": [{"name": "Loading", "components": [{"type": "SceneProbe"}]}]})";
        std::ofstream(root / "scenes" / "Level_3.json") << LevelJson("level 3");
        std::ofstream(root / "scenes" / "Level_15.json") << LevelJson("level 15");
        std::ofstream(root / "scenes" / "Level_2.json") << TwoContextsJson();
        std::ofstream(root / "scenes" / "MainMenu.json") << TwoContextsJson();
        std::ofstream(root / "prefabs" / "Crate.json") << R"({"root": {"name": "Crate"}})";
        return root;
    }

    void DeclareSignals() {
        Bus.DeclareSignal<SignalBlackScreen>();
        Bus.DeclareSignal<SignalGameInit>();
        Bus.DeclareSignal<SignalOpenWindow>(EWindowLayer::Project);
        Subscriptions.Add(Bus.Subscribe<SignalOpenWindow>(
            EWindowLayer::Project, [this](const SignalOpenWindow& s) {
                Log.Add("open " + s.Name.value_or("(by type)") + " on Project");
            }));
        Subscriptions.Add(Bus.Subscribe<SignalBlackScreen>([this](const SignalBlackScreen& s) {
            Fades.push_back(s);
            const std::string fade = s.IsShow ? "black screen show" : "black screen hide";
            Log.Add(fade);
            Subscriptions.Add(
                Timers.TimerFrame(FadeFrames).Subscribe([this, fade, complete = s.Complete] {
                    Log.Add(fade + " done");
                    if (complete) {
                        complete();
                    }
                }));
        }));
        Subscriptions.Add(Bus.Subscribe<SignalGameInit>([this] { Log.Add("game init"); }));
    }
};

}  // namespace game::testing
