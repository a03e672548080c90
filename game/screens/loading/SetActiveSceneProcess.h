#pragma once
// Makes a loaded scene the active one (where new root objects go) and ends at once. A scene that
// is not loaded stops the chain.

#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/screens/loading/IProgressable.h"
#include "game/screens/loading/Process.h"

namespace game {

class SetActiveSceneProcess : public Process, public IProgressable {
public:
    SetActiveSceneProcess(engine::SceneManager& sceneManager, std::string name);

    void Do(std::function<void()> complete) override;
    /// Always half way: it has no progress of its own, and counts as neither started nor done.
    float Progress() const override { return 0.5f; }

private:
    engine::SceneManager& _sceneManager;
    std::string _name;
};

}  // namespace game
