#pragma once
// Unloads a scene, then releases the assets nothing uses any more, and ends when both are done.
// A scene that cannot be unloaded (it is not loaded) stops the chain.

#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/screens/loading/Process.h"

namespace game {

class UnloadProcess : public Process {
public:
    UnloadProcess(engine::SceneManager& sceneManager, std::string sceneName);

    void Do(std::function<void()> complete) override;

private:
    void OnUnloaded(const engine::AsyncOperation& operation);
    void OnAssetsReleased();

    engine::SceneManager& _sceneManager;
    std::string _sceneName;
    std::function<void()> _complete;
};

}  // namespace game
