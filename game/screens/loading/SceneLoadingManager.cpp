#include "game/screens/loading/SceneLoadingManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "game/screens/loading/DelayProcess.h"
#include "game/screens/loading/LoadingProcess.h"
#include "game/screens/loading/ProjectWindowBack.h"
#include "game/screens/loading/RunContextProcess.h"
#include "game/screens/loading/SignalFireProcess.h"
#include "game/screens/loading/SignalGameInit.h"
#include "game/screens/loading/UnloadProcess.h"
#include "game/world/UidGenerator.h"

namespace game {

namespace {

// Looks the value up in the enum's name table. A number cast to EScene that has no entry there
// ends in the exception.
std::string SceneName(EScene scene) {
    for (const EnumEntry<EScene>& entry : EnumNames<EScene>::Entries) {
        if (entry.Value == scene) {
            return std::string(entry.Name);
        }
    }
    throw std::invalid_argument("[SceneLoadingManager] No scene has the number " +
                                std::to_string(static_cast<int>(scene)));
}

}  // namespace

SceneLoadingManager::SceneLoadingManager(kit::signals::SignalBus& signalBus,
                                         engine::SceneManager& sceneManager,
                                         kit::rx::FrameScheduler& scheduler,
                                         kit::di::Container& projectScope)
    : _signalBus(signalBus),
      _sceneManager(sceneManager),
      _scheduler(scheduler),
      _projectScope(projectScope) {
    // With no active scene the current name stays empty until a load request sets it.
    if (const engine::Scene* active = _sceneManager.GetActiveScene()) {
        _currentScene = active->Name();
    }
}

SceneLoadingManager::~SceneLoadingManager() = default;

void SceneLoadingManager::LoadScene(const std::string& key) {
    // key may be _currentScene itself (ReloadScene), which changes below.
    const std::string target = key;
    // One line per scene change: what a player's log or a test run shows of the flow.
    engine::Log::Info("[SceneLoadingManager] Loading scene " + target);
    UidGenerator::Clear();
    auto processor = std::make_shared<LoadingProcessor>();
    _processor = processor;
    _chains.push_back(processor);
    // Set before DoProcess, because a step that throws at once finishes the chain inside that
    // call.
    processor->SetOnFinished([this] { ScheduleRelease(); });
    // Build takes _currentScene as the scene to unload, so it has to run before the assignment
    // below. Going from Level_2 to Level_3, the chain must be told to unload Level_2.
    Build(*processor, target);
    processor->DoProcess();
    // An error out of DoProcess skips this line, and the previous name stays current.
    _currentScene = target;
}

void SceneLoadingManager::LoadScene(EScene key) {
    LoadScene(SceneName(key));
}

void SceneLoadingManager::ReloadScene() {
    LoadScene(_currentScene);
}

float SceneLoadingManager::GetProgress() const {
    // Reads 0 before the first request; after a chain has ended, it still reports that chain until
    // another request replaces it.
    return _processor ? _processor->Progress() : 0.0f;
}

void SceneLoadingManager::Build(LoadingProcessor& processor, const std::string& key) {
    const std::string loadScene(LOAD_SCENE);
    const std::string contextName(key == MENU_SCENE ? MENU_CONTEXT : GAME_CONTEXT);
    const auto load = [this](const std::string& scene) {
        auto process = std::make_unique<LoadingProcess>(_sceneManager, scene,
                                                        engine::ELoadSceneMode::Additive);
        process->SetOnFailed([this](const std::string& error) { RaiseFailure(error); });
        return process;
    };
    processor.AddProcess(std::make_unique<ProjectWindowBack>(_signalBus, _scheduler, true))
        .AddProcess(load(loadScene))
        .AddProcess(std::make_unique<UnloadProcess>(_sceneManager, _currentScene))
        .AddProcess(load(key))
        .AddProcess(std::make_unique<UnloadProcess>(_sceneManager, loadScene))
        .AddProcess(std::make_unique<RunContextProcess>(_sceneManager, _projectScope, contextName))
        .AddProcess(std::make_unique<DelayProcess>(_scheduler, CONTEXT_START_DELAY_FRAMES))
        .AddProcess(std::make_unique<ProjectWindowBack>(_signalBus, _scheduler, false))
        .AddProcess(std::make_unique<SignalFireProcess>(_signalBus,
                                                        kit::signals::AnySignal(SignalGameInit{})));
}

void SceneLoadingManager::ScheduleRelease() {
    // A chain finishes from inside its last step, so it is let go of a frame later.
    if (_releasePending) {
        return;
    }
    // One timer serves every chain that finishes before it fires, since ReleaseFinished sweeps the
    // whole list.
    _releasePending = true;
    _releaseTimer = _scheduler.TimerFrame(1).Subscribe([this] { ReleaseFinished(); });
}

void SceneLoadingManager::ReleaseFinished() {
    _releasePending = false;
    // Chains still running are kept. The latest one also lives on through _processor after it
    // leaves this list.
    std::erase_if(_chains, [](const std::shared_ptr<LoadingProcessor>& chain) {
        return chain->IsFinished();
    });
}

void SceneLoadingManager::RaiseFailure(const std::string& error) {
    // The scene manager keeps what its completion calls throw to the log (one failing listener
    // must not rob the next), and the black screen would then stay up for good. Thrown from the
    // next frame's timers instead, a broken scene ends the run as a broken --scene does: its
    // message (file, object, field) and exit code 1.
    _failureTimer =
        _scheduler.TimerFrame(1).Subscribe([error] { throw std::runtime_error(error); });
}

}  // namespace game
