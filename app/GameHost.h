#pragma once
// The whole game in one object: the engine (frame loop, physics, renderer, input, storage,
// network, audio), the scenes with their component types, and the project scope. The executable
// runs it; tests run it headless in-process, frame by frame, and look inside.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/LevelRewind.h"
#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/GamepadDevices.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/net/HttpClient.h"
#include "engine/net/QuitRequest.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UiRenderer.h"
#include "game/composition/ProjectContext.h"
#include "game/world/EGameStage.h"
#include "kit/di/Container.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/rx/MainThreadDispatcher.h"
#include "kit/tween/TweenManager.h"

union SDL_Event;

namespace engine {
class Window;
}

namespace game {
class SceneContext;
}

namespace app {

class FrameProfile;

class GameHost {
public:
    /// Makes the engine for options (window or headless) and reads the input file, if any;
    /// throws with a message naming what failed.
    explicit GameHost(const Options& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Loads options.Scene, starts the project scope and the scene's scope object (if it has
    /// one). Throws for a missing or broken scene file and for a failing installer.
    void Start();
    /// One frame of the loop.
    void Frame() { _loop.RunFrame(); }
    /// Frames until the game quits or maxFrames ran (negative: until quit), then onEnd (which in
    /// the browser runs from the page's last frame, after Run has returned).
    void Run(std::int64_t maxFrames, std::function<void()> onEnd = {}) {
        _loop.Run(maxFrames, std::move(onEnd));
    }
    /// Writes the screenshot and the recorded input the options asked for, and ends every scope
    /// (the destructor only ends them).
    void Finish();

    /// Runs feed with the input in the next frame's input phase, after the device's events (as
    /// the input file's events are fed): how tests press and drag.
    void QueueInput(std::function<void(engine::Input&)> feed) {
        _queued.push_back(std::move(feed));
    }

    bool QuitRequested() const { return _loop.QuitRequested(); }
    engine::FrameLoop& Loop() { return _loop; }
    engine::SceneRuntime& Runtime() { return _runtime; }
    engine::SceneManager& Scenes() { return _scenes; }
    engine::Input& Pointer() { return _input; }
    engine::Renderer& Renderer() { return _renderer; }
    engine::PhysicsWorld& Physics() { return _physics; }
    engine::PreferenceStore& Preferences() { return _preferences; }
    kit::di::Container& Project() { return _project.Scope(); }
    const Options& GetOptions() const { return _options; }

    /// The scope object of the level being played (a "Level_" scene whose scope runs), or null.
    game::SceneContext* RunningLevel();
    /// The running level's stage; nothing when no level runs.
    std::optional<game::EGameStage> LevelStage();
    /// A level's stage, for callers that hold its scope object across frames (finding the
    /// running level searches every object).
    static std::optional<game::EGameStage> StageOf(game::SceneContext& level);
    /// Whether the project's black screen (the only window of its stack) is open.
    bool BlackScreenOpen();
    /// Whether the running level's start prompt can be pressed now: its stage is Start, the black
    /// screen is closed and "StartToPlay" is visible.
    bool StartPromptReady();
    /// Whether a fork now would copy a whole game: no background job's thread runs and no HTTP
    /// request is in flight (a fork copies only the calling thread, and a socket would be shared
    /// by both processes). The level solver forks a game it has played to a point; the copy keeps
    /// its preference changes in memory (the store writes only from the process that opened it).
    bool CanFork() const { return _jobs.PendingCount() == 0 && _http.PendingCount() == 0; }
    /// The undo of cuts of the level being played (also bound in the project scope).
    LevelRewind& Rewind() { return *_rewind; }
    /// Null unless options.AutoPlay.
    const AutoPlayer* GetAutoPlayer() const { return _autoPlayer ? &*_autoPlayer : nullptr; }

private:
    void AddFrameHooks();
    void AddPlayHooks();
    /// A window's event: the full-screen keys and focus changes here, the rest to the devices.
    void OnWindowEvent(const SDL_Event& e);
    /// Events, the screen size, then what the window's events asked for.
    void PollWindow(engine::Window& window);
    void SwitchFullScreen();
    /// Opens the pause menu, as its button does, when a level is being played.
    void PauseForLostFocus();
    /// The input phase: device events, the input file, the autoplayer, queued test input.
    void FeedInput();
    /// Writes the profile's line of the frame that ends now.
    void EndProfiledFrame(FrameProfile& profile);
    void EndScopes();

    Options _options;
    // First, so that its clock starts before the engine is made; null unless options.Profile.
    std::unique_ptr<FrameProfile> _profile;
    engine::FrameLoop _loop;
    kit::rx::MainThreadDispatcher _dispatcher;
    kit::rx::FrameScheduler _timers;
    kit::tween::TweenManager _tweens;
    engine::PhysicsWorld _physics;
    engine::QuitRequest _quit;
    engine::DataFolder _data;
    engine::PreferenceStore _preferences;
    engine::BackgroundJobs _jobs;
    engine::HttpClient _http;
    engine::AudioDevice _audio;
    engine::Renderer _renderer;
    engine::UiRenderer _ui;
    engine::Input _input;
    std::optional<engine::InputScript> _script;
    engine::InputScript::TargetLocator _locate;
    std::vector<std::function<void(engine::Input&)>> _queued;
    // The scene runtime goes before the services its components use, so it is declared after
    // them.
    engine::SceneRuntime _runtime;
    engine::ComponentRegistry _registry;
    engine::AssetDatabase _assets;
    engine::SceneManager _scenes;
    std::optional<engine::InputRecorder> _recorder;
    std::optional<AutoPlayer> _autoPlayer;
    std::unique_ptr<engine::GamepadDevices> _pads;
    // Made before the project scope, which binds it.
    std::unique_ptr<LevelRewind> _rewind;
    game::ProjectContext _project;
    kit::rx::Disposable _saveAfterSceneChange;
    bool _finished = false;
    bool _profiledFirstFrame = false;
    bool _fullScreenAsked = false;
    bool _focusLost = false;
};

}  // namespace app
