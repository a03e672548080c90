#pragma once
// Starts the scope of the freshly loaded scene: the first active scene scope object of the loaded
// scenes (in load order, then scene order) whose object is named contextName is run under the
// project scope, and the step ends at once. A name that no active scope object has stops the
// chain with "[RunContextProcess] Cannot find context with name: <name>".

#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/screens/loading/Process.h"
#include "kit/di/Container.h"

namespace game {

class RunContextProcess : public Process {
public:
    /// parent: the scope the found scope is built under (the project scope).
    RunContextProcess(engine::SceneManager& sceneManager, kit::di::Container& parent,
                      std::string contextName);

    void Do(std::function<void()> complete) override;

private:
    engine::SceneManager& _sceneManager;
    kit::di::Container& _parent;
    std::string _contextName;
};

}  // namespace game
