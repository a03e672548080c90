#include "app/GameHost.h"

#include <SDL.h>

#include <string_view>

#include "app/FrameProfile.h"
#include "app/RagdollDemoScene.h"
#include "app/RunReport.h"
#include "app/UiDemoScene.h"
#include "engine/core/Log.h"
#include "engine/core/QuitSignal.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/storage/RealFileSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLocator.h"
#include "game/composition/GameComponents.h"
#include "game/composition/ProjectInstaller.h"
#include "game/screens/level/InGameButtonsView.h"
#include "game/screens/loading/SceneContext.h"
#include "game/screens/loading/SignalGameInit.h"
#include "game/screens/menus/SettingsViewController.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/PlayerSettings.h"
#include "game/storage/WindowPlacementRecord.h"
#include "game/ui/IWindowsController.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace app {

namespace {

engine::ERenderTarget ChooseTarget(const Options& o) {
    if (!o.Headless) {
        return engine::ERenderTarget::Window;
    }
    // Headless runs draw only when a picture was asked for.
    return o.Screenshot.empty() ? engine::ERenderTarget::None : engine::ERenderTarget::Offscreen;
}

game::LocalStorageDao<game::WindowPlacementRecord> PlacementStore(engine::DataFolder& data) {
    return {data, std::string(game::WindowPlacementRecord::FileName)};
}

// A window opens as the player left it: full screen when the stored settings say so, else at
// the stored windowed place; the first time it fits the display. An explicit --size wins over
// both places.
engine::RendererSettings RendererSettingsFor(const Options& o, engine::DataFolder& data) {
    engine::RendererSettings settings{
        .Target = ChooseTarget(o), .Width = o.Width, .Height = o.Height, .Title = "Snipfall"};
    if (settings.Target != engine::ERenderTarget::Window) {
        return settings;
    }
    const std::optional<game::PlayerSettings> stored =
        game::LocalStorageDao<game::PlayerSettings>(
            data, std::string(game::ProjectInstaller::PlayerSettingsFile))
            .Load();
    settings.FullScreen = stored && !stored->WindowedMode;
    if (!o.SizeGiven) {
        settings.FitDisplay = true;
        if (std::optional<game::WindowPlacementRecord> place = PlacementStore(data).Load()) {
            settings.Placement =
                engine::WindowRect{place->X, place->Y, place->Width, place->Height};
        }
    }
    return settings;
}

bool IsFullScreenKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) {
        return false;
    }
    const SDL_Keycode key = e.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0);
}

// Hands the registry back so that the constructor can fill it inside its initialiser list, before
// the asset database receives it.
engine::ComponentRegistry& RegisterAll(engine::ComponentRegistry& registry) {
    game::RegisterGameComponents(registry);
    registry.Register<RagdollDemoScene>();
    registry.Register<UiDemoScene>();
    return registry;
}

/// Runs work, adding its steady-clock time to slot when the run is profiled; without a profile it
/// only runs work.
template <typename Work>
void Timed(FrameProfile* profile, FrameProfile::ESlot slot, Work&& work) {
    if (profile == nullptr) {
        work();
        return;
    }
    const FrameProfile::Clock::time_point begin = FrameProfile::Clock::now();
    work();
    profile->Add(slot, FrameProfile::Clock::now() - begin);
}

}  // namespace

GameHost::GameHost(const Options& options)
    : _options(options),
      _profile(options.Profile.empty() ? nullptr : std::make_unique<FrameProfile>(options.Profile)),
      _loop({.Headless = options.Headless || options.FixedTime, .FixedFrameTime = options.Dt}),
      _data(options.DataDir, engine::RealFileSystem::Shared()),
      _preferences(_data),
      // No driver of that name exists, so SDL starts no audio thread: the "no device" mode.
      _audio({.SoundFolder = options.Assets / "sound", .Driver = options.NoAudio ? "none" : ""}),
      _renderer(RendererSettingsFor(options, _data)),
      _ui(_renderer, options.Assets),
      _input(_renderer.GetScreen().Width(), _renderer.GetScreen().Height()),
      _assets(options.Assets, _runtime, RegisterAll(_registry)),
      _scenes(_runtime, _assets, &_loop.Clock()),
      _rewind(std::make_unique<LevelRewind>(LevelRewind::Services{.Loop = &_loop,
                                                                  .Input = &_input,
                                                                  .Physics = &_physics,
                                                                  .Runtime = &_runtime,
                                                                  .Scenes = &_scenes,
                                                                  .Project = &_project,
                                                                  .Audio = &_audio})),
      _project({.Runtime = &_runtime,
                .Scenes = &_scenes,
                .Assets = &_assets,
                .Clock = &_loop.Clock(),
                .Physics = &_physics,
                .Input = &_input,
                .Screen = &_renderer.GetScreen(),
                .Timers = &_timers,
                .Dispatcher = &_dispatcher,
                .Tweens = &_tweens,
                .Data = &_data,
                .Preferences = &_preferences,
                .Jobs = &_jobs,
                .Http = &_http,
                .Audio = &_audio,
                .Quit = &_quit,
                .LevelUndo = _rewind.get()},
               {}) {
    _quit.SetHandler([this] { _loop.RequestQuit(); });
    // A save's flush to disk can take longer than a frame spares. Headless runs have no frame
    // deadline and must play the same every time: they save in place, with no thread whose
    // timing could show (the level solver forks only while no job runs).
    if (!options.Headless) {
        _preferences.SetBackgroundJobs(&_jobs);
    }
    // SIGINT and SIGTERM end the loop as a window close does, in headless runs too.
    _loop.SetQuitSource(&engine::QuitSignal::Received);
    if (!options.InputFile.empty()) {
        _script = engine::InputScript::Load(options.InputFile, _input.ScreenWidth(),
                                            _input.ScreenHeight());
        _script->SetFocusLostHandler([this] {
            _focusLost = true;
            if (_recorder) {
                _recorder->RecordFocusLost();
            }
        });
        if (!_script->FrameTimes().empty()) {
            _loop.SetFrameTimeSource(
                [this](std::int64_t frame) { return _script->FrameTime(frame); });
        }
    }
    _runtime.SetService<engine::Input>(&_input);
    _runtime.SetService<kit::tween::TweenManager>(&_tweens);
    _runtime.SetService<kit::rx::FrameScheduler>(&_timers);
    _runtime.SetService<engine::PhysicsWorld>(&_physics);
    _runtime.SetService<const engine::FrameClock>(&_loop.Clock());
    _renderer.Attach(_runtime);
    _locate = engine::UiLocator::For(_runtime);

    // One event system for the whole run, beside the project's objects.
    engine::GameObject& events = _runtime.CreateGameObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    _runtime.DontDestroyOnLoad(events);

    if (!options.RecordInput.empty()) {
        _recorder.emplace(_input, _loop.Clock());
        // A run whose frames last what they measured can only be repeated with those lengths.
        const bool measured = !options.Headless && !options.FixedTime;
        _recorder->RecordFrameTimes(measured || (_script && !_script->FrameTimes().empty()));
        _rewind->SetRecorder(&*_recorder);
    }
    if (options.AutoPlay) {
        _autoPlayer.emplace(options.Solutions);
    }
    if (engine::Window* window = _renderer.GetWindow()) {
        _pads = std::make_unique<engine::GamepadDevices>();
        window->SetEventListener([this](const SDL_Event& e) { OnWindowEvent(e); });
        // Where vertical sync holds, the frames already wait for the display and the sleep is
        // nothing; where it does not (Xvfb, some drivers), the sleep keeps the loop from
        // spinning a core.
        _loop.SetFramePeriod(1.0 / window->RefreshRate());
        // A CPU rasteriser presents at once (no wait for the display in the frame's work), and
        // is the one that can fall behind the display: there a slow frame is shown for two
        // refreshes rather than for one or two by turns.
        _loop.SetAdaptivePacing(_renderer.Path() == engine::ERenderPath::Software);
        _input.SetScreenSize(window->DrawableWidth(), window->DrawableHeight(), window->Width(),
                             window->Height());
    }
    if (_profile) {
        _runtime.SetService<engine::IWorkLog>(_profile.get());
        _profile->RecordStartup("host-made");
    }
}

GameHost::~GameHost() {
    // The body runs before any member is destroyed, so the scopes end while the services still
    // exist. After a completed Finish this does nothing.
    EndScopes();
}

void GameHost::Start() {
    // The first scene loads before the first frame, so a missing or broken file stops the run
    // with its message before anything is shown; then the project scope starts, then the
    // scene's, as a scene change would start it.
    engine::Scene& first = _scenes.LoadSceneNow(_options.Scene);
    kit::di::Container& project = _project.Start();
    // What a scene change set up is on disk once the new scene plays.
    _saveAfterSceneChange =
        project.Resolve<kit::signals::SignalBus>().Subscribe<game::SignalGameInit>(
            [this](const game::SignalGameInit&) { _preferences.SaveInBackground(); });
    for (game::SceneContext* context : _runtime.FindObjectsOfType<game::SceneContext>()) {
        if (&context->GetGameObject().GetScene() == &first) {
            context->Run(project);
            break;
        }
    }
    _rewind->OnRunStartedInLevel();
    AddFrameHooks();
    if (_profile) {
        _profile->RecordStartup("started");
    }
}

void GameHost::AddFrameHooks() {
    using ESlot = FrameProfile::ESlot;
    FrameProfile* profile = _profile.get();
    LevelRewind& rewind = *_rewind;
    // A replayed frame plays the level only: no profile, no other thread's work, no network, no
    // saves, no drawing. A frame of the rewind itself (Busy) does not move the level on: its
    // input and time are dropped, and the replay does its work at its end.
    _loop.Add(engine::EFramePhase::FrameStart, [this, profile, &rewind](float) {
        if (rewind.Replaying()) {
            return;
        }
        if (profile != nullptr) {
            profile->BeginFrame(_loop.Clock().FrameCount);
        }
        Timed(profile, ESlot::FrameStart, [this] { _dispatcher.RunPending(); });
    });
    _loop.Add(engine::EFramePhase::Input, [this, profile, &rewind](float) {
        if (rewind.Replaying()) {
            _input.BeginFrame();
            if (rewind.FeedReplayFrame(_input)) {
                PauseForLostFocus();
            }
            return;
        }
        Timed(profile, ESlot::Input, [this] { FeedInput(); });
    });
    AddPlayHooks();
    _loop.Add(engine::EFramePhase::EndOfFrame, [this, profile, &rewind](float) {
        if (rewind.Replaying()) {
            _runtime.FlushDestroyed();
            return;
        }
        Timed(profile, ESlot::EndOfFrame, [this, &rewind] {
            _runtime.FlushDestroyed();
            _preferences.SaveIfDue(_loop.Clock().RealtimeSinceStartup);
            rewind.EndFrame();
        });
    });
    _loop.Add(engine::EFramePhase::Render, [this, profile](float dt) {
        Timed(profile, ESlot::Render, [this, dt] { _renderer.Render(_runtime, dt); });
        if (profile != nullptr) {
            EndProfiledFrame(*profile);
        }
    });
}

// The phases that move the level on: a frame of the rewind holds them, a replayed frame runs
// them without network or profile.
void GameHost::AddPlayHooks() {
    using ESlot = FrameProfile::ESlot;
    kit::di::Container& project = _project.Scope();
    FrameProfile* profile = _profile.get();
    LevelRewind& rewind = *_rewind;
    const auto holds = [&rewind] { return rewind.Busy() && !rewind.Replaying(); };
    // The replay's work is timed as a whole, at the end of the frame that does it.
    const auto timing = [profile, &rewind] { return rewind.Replaying() ? nullptr : profile; };
    _loop.Add(engine::EFramePhase::FixedStep, [this, timing, holds](float dt) {
        if (holds()) {
            return;
        }
        FrameProfile* p = timing();
        Timed(p, ESlot::Physics, [this, dt] { _physics.Step(dt); });
        if (p != nullptr) {
            p->CountFixedStep();
        }
    });
    _loop.Add(engine::EFramePhase::AfterPhysics, [this, timing, holds](float) {
        if (holds()) {
            return;
        }
        Timed(timing(), ESlot::AfterPhysics, [this] { _physics.DeliverEvents(); });
    });
    _loop.Add(engine::EFramePhase::Update, [this, &project, timing, holds, &rewind](float dt) {
        FrameProfile* p = timing();
        if (!holds()) {
            Timed(p, ESlot::Scenes, [this] { _scenes.Update(); });
            Timed(p, ESlot::Components, [this] { _runtime.Update(); });
            Timed(p, ESlot::World, [&project] { project.Tick(); });
            Timed(p, ESlot::Timers, [this, dt] { _timers.Tick(dt); });
            Timed(p, ESlot::Tweens, [this, dt] { _tweens.Update(dt); });
        }
        if (!rewind.Replaying()) {
            Timed(p, ESlot::Http, [this] { _http.Update(); });
        }
    });
}

void GameHost::OnWindowEvent(const SDL_Event& e) {
    // The window's own keys: the game never sees them, so Alt+Enter presses no button.
    if (IsFullScreenKey(e)) {
        _fullScreenAsked = _fullScreenAsked || (e.type == SDL_KEYDOWN && e.key.repeat == 0);
        return;
    }
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                      e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
        _focusLost = true;
        if (_recorder) {
            _recorder->RecordFocusLost();
        }
    }
    _pads->HandleEvent(e);
    _input.HandleEvent(e);
}

void GameHost::SwitchFullScreen() {
    kit::di::Container& project = _project.Scope();
    const bool fullScreen = game::SettingsViewController::SwitchStoredFullScreen(
        project.Resolve<game::IPlayerSettingsService>(),
        project.TryResolve<game::IPlayerSettingsBase>());
    engine::Window::SetDesktopFullScreen(fullScreen);
    engine::Log::Info(fullScreen ? "Window: full screen" : "Window: windowed");
}

void GameHost::PauseForLostFocus() {
    // Only play pauses: the menus, the pause menu itself and the other stages stay as they are.
    // During an undo's rewind the level shown is on its way back and cannot take a press.
    if ((_rewind->Busy() && !_rewind->Replaying()) || LevelStage() != game::EGameStage::Play) {
        return;
    }
    for (game::InGameButtonsView* view : _runtime.FindObjectsOfType<game::InGameButtonsView>()) {
        game::CustomButton* menu = view->InGameMenuButton.Get();
        if (menu != nullptr && menu->IsActive() && menu->IsInteractable()) {
            if (!_rewind->Replaying()) {
                engine::Log::Info("Window: focus lost, the game pauses");
                _rewind->NoteFocusPause();
            }
            menu->Press();
            return;
        }
    }
}

void GameHost::PollWindow(engine::Window& window) {
    if (!window.PollEvents()) {
        _loop.RequestQuit();
    }
    _input.SetScreenSize(window.DrawableWidth(), window.DrawableHeight(), window.Width(),
                         window.Height());
    if (_fullScreenAsked) {
        _fullScreenAsked = false;
        SwitchFullScreen();
    }
    if (_focusLost) {
        _focusLost = false;
        PauseForLostFocus();
    }
}

void GameHost::FeedInput() {
    _input.BeginFrame();
    if (_recorder) {
        _recorder->NoteFrame();
    }
    if (engine::Window* window = _renderer.GetWindow()) {
        PollWindow(*window);
    }
    if (_script) {
        _script->Feed(_input, _loop.Clock().FrameCount, _locate);
        // A recorded loss of the focus pauses as the window's own did.
        if (_focusLost) {
            _focusLost = false;
            PauseForLostFocus();
        }
    }
    if (_autoPlayer) {
        _autoPlayer->Feed(*this, _input, _loop.Clock().FrameCount, _locate);
    }
    for (const auto& feed : _queued) {
        feed(_input);
    }
    _queued.clear();
}

void GameHost::EndProfiledFrame(FrameProfile& profile) {
    // The frame's time ends here; looking up the scene and the stage is not part of it.
    const FrameProfile::Clock::time_point end = FrameProfile::Clock::now();
    const engine::Scene* active = _scenes.GetActiveScene();
    const std::optional<game::EGameStage> stage = LevelStage();
    profile.EndFrame(end, active != nullptr ? std::string_view(active->Name()) : std::string_view(),
                     stage ? StageName(static_cast<int>(*stage)) : std::string_view());
    if (!_profiledFirstFrame) {
        _profiledFirstFrame = true;
        profile.RecordStartup("first-frame");
    }
}

void GameHost::Finish() {
    if (_finished) {
        return;
    }
    if (!_options.Screenshot.empty()) {
        _renderer.SaveScreenshot(_options.Screenshot);
    }
    if (_recorder) {
        _recorder->Save(_options.RecordInput);
    }
    if (!_options.Report.empty()) {
        RunReport::Collect(*this).Save(_options.Report);
    }
    if (_profile) {
        _profile->Close();  // a profile that could not be written fails the run like a report
    }
    EndScopes();
}

game::SceneContext* GameHost::RunningLevel() {
    for (game::SceneContext* context : _runtime.FindObjectsOfType<game::SceneContext>()) {
        // A context counts only while its scope runs, as StageOf resolves from that scope. The
        // name test is a prefix match: "Level_3" passes, "Menu" does not.
        if (context->IsRunning() &&
            context->GetGameObject().GetScene().Name().rfind("Level_", 0) == 0) {
            return context;
        }
    }
    return nullptr;
}

std::optional<game::EGameStage> GameHost::LevelStage() {
    game::SceneContext* level = RunningLevel();
    if (level == nullptr) {
        return std::nullopt;
    }
    return StageOf(*level);
}

std::optional<game::EGameStage> GameHost::StageOf(game::SceneContext& level) {
    const kit::ecs::Entity stage =
        game::EcsExtensions::GetGameStage(level.Scope().Resolve<kit::ecs::World>());
    // A level without a stage entity gives an empty result, so LevelStage being empty does not
    // prove that no level runs.
    if (stage.IsNull()) {
        return std::nullopt;
    }
    return stage.Get<game::GameStageComponent>().Value;
}

bool GameHost::BlackScreenOpen() {
    return !_project.Scope().Resolve<game::IWindowsController>().Windows().empty();
}

bool GameHost::StartPromptReady() {
    // An empty stage never equals Start, so without a level the test ends here, before the window
    // lookup and the search for the prompt.
    return LevelStage() == game::EGameStage::Start && !BlackScreenOpen() &&
           engine::UiLocator::ScreenCentreOf(_runtime, "StartToPlay").has_value();
}

void GameHost::EndScopes() {
    if (_finished) {
        return;
    }
    _finished = true;
    _saveAfterSceneChange.Dispose();
    // Scene scopes end with their scenes, before the project scope they live under.
    for (engine::Scene* loaded : _scenes.LoadedScenes()) {
        _runtime.UnloadSceneImmediate(*loaded);
    }
    _project.End();
    // After the scopes, which may write on their way out: the last chance to keep what was set,
    // so it waits for the disk.
    _preferences.Save();
    if (engine::Window* window = _renderer.GetWindow()) {
        const engine::WindowRect place = window->WindowedPlacement();
        PlacementStore(_data).Save({place.X, place.Y, place.Width, place.Height});
    }
    _renderer.Detach(_runtime);
}

}  // namespace app
