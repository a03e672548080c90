#pragma once
// The project scope of a run. Its installers come from the "ProjectContext" prefab (data
// assets first, then scene-object installers, each group in component order), after the
// platform objects and the analytics clients that the executable supplies:
//
//   1. PlatformInstaller (the engine objects), 2. AnalyticsClientsInstaller,
//   3. the prefab's data-asset installers, 4. the prefab's other installers,
//   5. Container::Start (eager objects, then start-up hooks).
//
// The prefab's copy lives in the persistent scene for the whole run.

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/composition/EngineServices.h"
#include "game/services/AnalyticsSettings.h"
#include "kit/di/Container.h"

namespace game {

class ProjectContext {
public:
    static constexpr const char* PrefabName = "ProjectContext";

    ProjectContext(EngineServices services, AnalyticsSettings analytics);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    /// Builds and starts the scope; throws what an installer or start-up hook threw, with the
    /// half-built scope ended.
    kit::di::Container& Start();
    /// The running scope; throws std::logic_error before Start.
    kit::di::Container& Scope() const;
    /// Ends the scope (its children first); does nothing when not running.
    void End();

private:
    EngineServices _services;
    AnalyticsSettings _analytics;
    engine::Ref<engine::GameObject> _object;
    std::unique_ptr<kit::di::Container> _scope;
};

}  // namespace game
