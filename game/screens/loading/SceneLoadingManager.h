#pragma once
// Runs every scene change of the game, for the whole run (project scope). A change is a fixed
// chain of steps behind the black screen: fade to opaque, load "LoadingScene", unload the scene
// being left (and release unused assets), load the target, unload "LoadingScene" (and release),
// start the target's scope ("[MENU CONTEXT]" for "MainMenu", "[GAME CONTEXT]" for the others),
// wait 15 frames, fade back in (the chain goes on after one frame), fire SignalGameInit.
//
// Nothing stops a second request while a chain runs: it builds a second chain that runs beside
// the first, and CurrentScene takes the second key at once. Callers must not do that; the
// manager only makes sure a replaced chain stays alive until it is over.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "game/screens/loading/ISceneLoadingManager.h"
#include "game/screens/loading/LoadingProcessor.h"
#include "game/util/EScene.h"
#include "kit/di/Container.h"
#include "kit/di/Deps.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/signals/SignalBus.h"

namespace game {

class SceneLoadingManager : public ISceneLoadingManager {
public:
    static constexpr std::string_view GAME_CONTEXT = "[GAME CONTEXT]";
    static constexpr std::string_view MENU_CONTEXT = "[MENU CONTEXT]";
    static constexpr std::string_view MENU_SCENE = "MainMenu";
    static constexpr std::string_view LOAD_SCENE = "LoadingScene";
    /// Frames between starting the new scope and fading the black screen back in.
    static constexpr int CONTEXT_START_DELAY_FRAMES = 15;

    /// The Container& is the scope the manager is built in (the project scope): new scene scopes
    /// are started under it.
    using Inject = kit::di::Deps<kit::signals::SignalBus&, engine::SceneManager&,
                                 kit::rx::FrameScheduler&, kit::di::Container&>;
    using Interfaces = kit::di::Interfaces<ISceneLoadingManager>;

    SceneLoadingManager(kit::signals::SignalBus& signalBus, engine::SceneManager& sceneManager,
                        kit::rx::FrameScheduler& scheduler, kit::di::Container& projectScope);
    ~SceneLoadingManager() override;
    SceneLoadingManager(const SceneLoadingManager&) = delete;
    SceneLoadingManager& operator=(const SceneLoadingManager&) = delete;

    const std::string& CurrentScene() const override { return _currentScene; }
    void LoadScene(const std::string& key) override;
    void LoadScene(EScene key) override;
    void ReloadScene() override;

    /// The loading progress of the latest chain, 0 to 1; 0 before the first load.
    float GetProgress() const;
    /// Chains still held: running ones, and finished ones until the next frame. For leak checks.
    std::size_t ChainCount() const { return _chains.size(); }

private:
    void Build(LoadingProcessor& processor, const std::string& key);
    void ScheduleRelease();
    void ReleaseFinished();
    void RaiseFailure(const std::string& error);

    kit::signals::SignalBus& _signalBus;
    engine::SceneManager& _sceneManager;
    kit::rx::FrameScheduler& _scheduler;
    kit::di::Container& _projectScope;
    std::string _currentScene;
    /// The chain of the most recent load.
    std::shared_ptr<LoadingProcessor> _processor;
    /// Every chain not yet released, the most recent one included.
    std::vector<std::shared_ptr<LoadingProcessor>> _chains;
    kit::rx::Disposable _releaseTimer;
    bool _releasePending = false;
    kit::rx::Disposable _failureTimer;
};

}  // namespace game
