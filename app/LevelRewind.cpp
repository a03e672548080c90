#include "app/LevelRewind.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "game/composition/ProjectContext.h"
#include "game/screens/loading/SceneContext.h"
#include "game/services/AnalyticsService.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"

namespace app {

namespace {

bool IsLevelScene(const std::string& name) {
    return name.rfind("Level_", 0) == 0;
}

std::optional<game::EGameStage> StageOf(game::SceneContext& level) {
    const kit::ecs::Entity stage =
        game::EcsExtensions::GetGameStage(level.Scope().Resolve<kit::ecs::World>());
    if (stage.IsNull()) {
        return std::nullopt;
    }
    return stage.Get<game::GameStageComponent>().Value;
}

}  // namespace

LevelRewind::LevelRewind(Services services) : _s(services) {
    _pointerListener = _s.Input->AddPointerListener([this](const engine::PointerEvent& e) {
        if (!_replaying) {
            _pending.push_back({false, e, {}});
        }
    });
    _keyListener = _s.Input->AddKeyListener([this](const engine::KeyEvent& e) {
        if (!_replaying) {
            _pending.push_back({true, {}, e});
        }
    });
}

LevelRewind::~LevelRewind() {
    _s.Input->RemovePointerListener(_pointerListener);
    _s.Input->RemoveKeyListener(_keyListener);
}

int LevelRewind::UndoableStrokes() const {
    game::SceneContext* level = _level.Get();
    if ((_undoCount > 0 && !_replaying) || level == nullptr || !level->IsRunning()) {
        return 0;
    }
    const std::optional<game::EGameStage> stage = StageOf(*level);
    const bool playing = stage == game::EGameStage::Play || stage == game::EGameStage::Pause ||
                         stage == game::EGameStage::Lose;
    if (!playing) {
        return 0;
    }
    if (!_replaying) {
        return static_cast<int>(_strokes.size());
    }
    // A replayed frame sees what its first playing saw (the HUD's UNDO shows then, and a press
    // on it lands on it as it did): the cuts seen by the end of the frame before.
    const auto seen = std::count_if(_strokes.begin(), _strokes.end(), [this](const Stroke& s) {
        return s.CutSeen < static_cast<std::int64_t>(_replayedIndex);
    });
    return static_cast<int>(seen);
}

bool LevelRewind::Undo(int count) {
    if (_undoCount > 0 || count < 1 || count > UndoableStrokes()) {
        return false;
    }
    _undoCount = count;
    _target = _strokes[_strokes.size() - static_cast<std::size_t>(count)].Press - 1;
    _rebuilt = false;
    return true;
}

void LevelRewind::OnRunStartedInLevel() {
    for (game::SceneContext* context : _s.Runtime->FindObjectsOfType<game::SceneContext>()) {
        if (context->IsRunning() && IsLevelScene(context->GetGameObject().GetScene().Name())) {
            _epoch = TakeEpoch();
            StartKeeping(*context);
            return;
        }
    }
}

void LevelRewind::EndFrame() {
    if (_undoCount > 0 && _rebuilt) {
        WorkOnUndo();  // a frame of the rewind: the level did not move on in it
    } else {
        game::SceneContext* level = _level.Get();
        if (level != nullptr && level->IsRunning()) {
            KeepFrame();
        } else {
            FindStartedLevel();
        }
        if (_undoCount > 0) {
            WorkOnUndo();
        }
    }
    _pending.clear();
    _focusPause = false;
}

LevelRewind::Epoch LevelRewind::TakeEpoch() const {
    return {_s.Loop->GetTimeState(), _s.Input->SaveState(), _s.Physics->AutoSimulation()};
}

void LevelRewind::StartKeeping(game::SceneContext& level) {
    _level = &level;
    _sceneName = level.GetGameObject().GetScene().Name();
    _frames.clear();
    _strokes.clear();
    _pending.clear();
    _pressFrame = -1;
    _cuts = CountCuts();
}

void LevelRewind::KeepFrame() {
    const auto index = static_cast<std::int64_t>(_frames.size());
    for (const RecordedInput& e : _pending) {
        if (!e.IsKey && e.Pointer.Action == engine::EPointerAction::Down) {
            _pressFrame = index;
        }
    }
    _frames.push_back({_s.Loop->Clock().DeltaTime, std::move(_pending), _focusPause});
    _pending = {};
    // A cut marks its rope as cut (a free rope hooking the figure in the same frame makes no
    // difference); the stroke it belongs to is the latest press.
    const int cuts = CountCuts();
    if (cuts > _cuts && _pressFrame >= 0 &&
        (_strokes.empty() || _strokes.back().Press != _pressFrame)) {
        _strokes.push_back({_pressFrame, index});
    }
    _cuts = cuts;
}

void LevelRewind::FindStartedLevel() {
    for (game::SceneContext* context : _s.Runtime->FindObjectsOfType<game::SceneContext>()) {
        if (!context->IsRunning() || !IsLevelScene(context->GetGameObject().GetScene().Name())) {
            continue;
        }
        // Started by a scene change: its bodies have fallen since the scene was placed, which
        // no rebuild could repeat, so it starts again here from its file, as a rebuild will.
        _level = context;
        _sceneName = context->GetGameObject().GetScene().Name();
        _epoch = TakeEpoch();
        StartKeeping(Rebuild());
        return;
    }
}

game::SceneContext& LevelRewind::Rebuild() {
    engine::Scene* scene = _s.Scenes->GetSceneByName(_sceneName);
    if (scene == nullptr) {
        throw std::logic_error("[LevelUndo] The level \"" + _sceneName + "\" is not loaded");
    }
    const bool active = _s.Scenes->GetActiveScene() == scene;
    _s.Runtime->UnloadSceneImmediate(*scene);
    // Bullet's broadphase and solver were found to start a placed scene bit for bit as a new
    // world does once every body has left; a new world makes sure of it.
    _s.Physics->Reset();
    _s.Physics->SetAutoSimulation(_epoch.AutoSimulation);
    engine::Scene& fresh = _s.Scenes->LoadSceneNow(_sceneName);
    if (active) {
        _s.Scenes->SetActiveScene(_sceneName);
    }
    for (game::SceneContext* context : _s.Runtime->FindObjectsOfType<game::SceneContext>()) {
        if (&context->GetGameObject().GetScene() == &fresh) {
            context->Run(_s.Project->Scope());
            _level = context;
            return *context;
        }
    }
    throw std::logic_error("[LevelUndo] The level \"" + _sceneName + "\" has no scope object");
}

bool LevelRewind::FeedReplayFrame(engine::Input& input) {
    const LevelFrame& frame = _frames[_replayedIndex];
    for (const RecordedInput& e : frame.Input) {
        if (e.IsKey) {
            input.InjectKey(e.Key.Key, e.Key.Down);
        } else {
            input.InjectPointer(e.Pointer.Action, e.Pointer.Position);
        }
    }
    return frame.FocusPause;
}

void LevelRewind::WorkOnUndo() {
    const engine::FrameLoop::TimeState live = _s.Loop->GetTimeState();
    const engine::Input::State liveInput = _s.Input->SaveState();
    _replaying = true;
    if (_recorder != nullptr) {
        _recorder->SetListening(false);
    }
    if (!_rebuilt) {
        // The scope starts at the clocks it first started at: what it reads of them then
        // (the time since start-up, the frame number) is part of the level's state.
        _s.Loop->SetTimeState(_epoch.Time);
        _s.Input->RestoreState(_epoch.Input);
        _replayedIndex = 0;
        Rebuild();
        // The first build counted its cuts at this point, which made the world a filter; the
        // rebuilt one is made the same, so that nothing about the two differs.
        (void)CountCuts();
        _rebuilt = true;
        _next = 0;
    } else {
        _s.Loop->SetTimeState(_replayTime);
        _s.Input->RestoreState(_replayInput);
    }
    SetQuiet(true);
    for (int k = 0; k < ChunkFrames && _next <= _target; ++k, ++_next) {
        _replayedIndex = static_cast<std::size_t>(_next);
        _s.Loop->RunFrameWithoutRender(_frames[_replayedIndex].Dt);
    }
    _replaying = false;
    _replayTime = _s.Loop->GetTimeState();
    _replayInput = _s.Input->SaveState();
    SetQuiet(false);
    if (_next > _target) {
        FinishUndo(live);
    } else {
        _s.Loop->SetTimeState(live);
        _s.Input->RestoreState(liveInput);
    }
    // After the release of what the replay left held, which a replay of the run does again.
    if (_recorder != nullptr) {
        _recorder->SetListening(true);
    }
}

void LevelRewind::FinishUndo(const engine::FrameLoop::TimeState& live) {
    // The level's time goes back with it; the frame numbers go on, since input files and
    // recordings count frames of the run.
    engine::FrameLoop::TimeState time = _replayTime;
    time.Clock.FrameCount = live.Clock.FrameCount;
    time.Clock.FixedStepCount = live.Clock.FixedStepCount;
    _s.Loop->SetTimeState(time);
    _s.Input->RestoreState(_replayInput);
    _s.Input->ReleaseAll();
    const int count = _undoCount;
    _frames.resize(static_cast<std::size_t>(_target + 1));
    _strokes.resize(_strokes.size() - static_cast<std::size_t>(count));
    _pressFrame = -1;
    _cuts = CountCuts();
    _undoCount = 0;
    _rebuilt = false;
    engine::Log::Info("[LevelUndo] " + std::to_string(count) + " cutting stroke(s) taken back in " +
                      _sceneName + ", to its frame " + std::to_string(_target));
    _level->Scope().Resolve<game::IAnalyticsService>().SendEvent(
        "undo", {{"level", LevelNumber()}, {"cuts", count}});
}

int LevelRewind::CountCuts() const {
    game::SceneContext* level = _level.Get();
    if (level == nullptr || !level->IsRunning()) {
        return 0;
    }
    auto& world = level->Scope().Resolve<kit::ecs::World>();
    return static_cast<int>(
        world.GetFilter<kit::ecs::Include<game::CuttedRopeComponent>>().GetEntitiesCount());
}

int LevelRewind::LevelNumber() const {
    try {
        return std::stoi(_sceneName.substr(std::string("Level_").size()));
    } catch (const std::exception&) {
        return 0;  // a level scene with another name: reported as level 0
    }
}

void LevelRewind::SetQuiet(bool quiet) {
    _s.Audio->SetSilent(quiet);
    // A rebuilt level plays its past again: none of it is news to analytics. The level's
    // scope has its own service, and sends nothing while it starts (the first event is START's).
    game::SceneContext* level = _level.Get();
    if (level == nullptr || !level->IsRunning()) {
        return;
    }
    auto* analytics =
        dynamic_cast<game::AnalyticsService*>(level->Scope().TryResolve<game::IAnalyticsService>());
    if (analytics != nullptr) {
        analytics->SetMuted(quiet);
    }
}

}  // namespace app
