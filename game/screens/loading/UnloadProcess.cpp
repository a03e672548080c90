/*
 * Runs two asynchronous operations in a row, the scene unload and then the asset release, with the
 * completion parked in a field between them.
 */
#include "game/screens/loading/UnloadProcess.h"

#include <stdexcept>
#include <utility>

namespace game {

UnloadProcess::UnloadProcess(engine::SceneManager& sceneManager, std::string sceneName)
    : _sceneManager(sceneManager), _sceneName(std::move(sceneName)) {}

void UnloadProcess::Do(std::function<void()> complete) {
    // Stored before the unload is requested, so it is in place whenever the operation calls back.
    _complete = std::move(complete);
    _sceneManager.UnloadSceneAsync(_sceneName)
        ->OnCompleted(
            WhileAlive([this](const engine::AsyncOperation& operation) { OnUnloaded(operation); }));
}

void UnloadProcess::OnUnloaded(const engine::AsyncOperation& operation) {
    if (operation.Failed()) {
        _complete = nullptr;
        throw std::runtime_error("[UnloadProcess] Cannot unload scene " + _sceneName +
                                 ", the scene change stops: " + operation.Error());
    }
    _sceneManager.UnloadUnusedAssets()->OnCompleted(
        WhileAlive([this](const engine::AsyncOperation&) { OnAssetsReleased(); }));
}

void UnloadProcess::OnAssetsReleased() {
    // Moved out and cleared before the call, so it runs once and stays valid even if it leads to
    // this step being reused.
    std::function<void()> complete = std::move(_complete);
    _complete = nullptr;
    if (complete) {
        complete();
    }
}

}  // namespace game
