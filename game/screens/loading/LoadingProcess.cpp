/*
 * Loads one scene asynchronously as a step of a scene change. Do keeps the completion and starts
 * the load; when that ends, OnLoaded runs the completion, or on failure reports the error and
 * leaves it uncalled.
 */
#include "game/screens/loading/LoadingProcess.h"

#include <stdexcept>
#include <utility>

namespace game {

LoadingProcess::LoadingProcess(engine::SceneManager& sceneManager, std::string sceneName,
                               engine::ELoadSceneMode mode)
    : _sceneManager(sceneManager), _sceneName(std::move(sceneName)), _mode(mode) {}

void LoadingProcess::Do(std::function<void()> complete) {
    _complete = std::move(complete);
    _operation = _sceneManager.LoadSceneAsync(_sceneName, _mode);
    _operation->OnCompleted(
        WhileAlive([this](const engine::AsyncOperation& operation) { OnLoaded(operation); }));
}

float LoadingProcess::Progress() const {
    // Before Do there is no operation yet, so the step counts as 0.
    return _operation ? _operation->Progress() : 0.0f;
}

void LoadingProcess::OnLoaded(const engine::AsyncOperation& operation) {
    // Taken out first: the completion starts the next step, and this one is then done with it.
    std::function<void()> complete = std::move(_complete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _complete = nullptr;
    // A failure handler takes the place of the exception below; either way complete is dropped.
    if (operation.Failed() && _onFailed) {
        _onFailed(operation.Error());
        return;
    }
    if (operation.Failed()) {
        throw std::runtime_error("[LoadingProcess] Cannot load scene " + _sceneName +
                                 ", the scene change stops: " + operation.Error());
    }
    if (complete) {
        complete();
    }
}

}  // namespace game
