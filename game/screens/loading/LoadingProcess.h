#pragma once
// Loads a scene through the scene manager and ends when the load has completed. A load that
// fails (a missing or broken scene file) stops the chain: the steps after it expect the scene.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/screens/loading/IProgressable.h"
#include "game/screens/loading/Process.h"

namespace game {

class LoadingProcess : public Process, public IProgressable {
public:
    LoadingProcess(engine::SceneManager& sceneManager, std::string sceneName,
                   engine::ELoadSceneMode mode);

    void Do(std::function<void()> complete) override;
    /// Who hears of a failed load, with the scene manager's message (file, object and field);
    /// without one the failure is thrown from the scene manager's completion call.
    void SetOnFailed(std::function<void(const std::string&)> onFailed) {
        _onFailed = std::move(onFailed);
    }
    /// The running load's progress; 0 before it started.
    float Progress() const override;

private:
    void OnLoaded(const engine::AsyncOperation& operation);

    engine::SceneManager& _sceneManager;
    std::string _sceneName;
    engine::ELoadSceneMode _mode = engine::ELoadSceneMode::Additive;
    std::shared_ptr<engine::AsyncOperation> _operation;
    std::function<void()> _complete;
    std::function<void(const std::string&)> _onFailed;
};

}  // namespace game
