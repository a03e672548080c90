/*
 * Hands the scene name to the scene manager and completes within the same call.
 */
#include "game/screens/loading/SetActiveSceneProcess.h"

#include <stdexcept>
#include <utility>

namespace game {

SetActiveSceneProcess::SetActiveSceneProcess(engine::SceneManager& sceneManager, std::string name)
    : _sceneManager(sceneManager), _name(std::move(name)) {}

void SetActiveSceneProcess::Do(std::function<void()> complete) {
    // Throwing here leaves complete uncalled, so the step after this one is not started.
    if (!_sceneManager.SetActiveScene(_name)) {
        throw std::runtime_error("[SetActiveSceneProcess] Cannot find loaded scene with name: " +
                                 _name);
    }
    complete();
}

}  // namespace game
