#pragma once
// The project scope's own services ("ProjectInstaller" in the project context's data), in this
// order: the main-thread dispatcher started, the signal bus, the player data, the social and
// game-analytics clients started, the level-snapshot store (one per consumer, file "gameState")
// with the three background executors it writes through, the scene loading manager, the
// game-state service, the settings service, the preference manager, the audio start-up, the
// settings store (one per consumer, file "playerSettings"), the game data manager, and the
// black-screen window.
//
// The scope must already hold the platform objects (PlatformInstaller) and the analytics
// clients (AnalyticsClientsInstaller), and the audio service (AudioInstaller) before it starts.

#include <string_view>

#include "engine/scene/Component.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class ProjectInstaller : public engine::ComponentT<ProjectInstaller>, public kit::di::IInstaller {
public:
    static constexpr std::string_view TypeName = "ProjectInstaller";
    /// The file names of the two stores made here.
    static constexpr std::string_view GameStateFile = "gameState";
    static constexpr std::string_view PlayerSettingsFile = "playerSettings";

    void InstallBindings(kit::di::Container& container) override;

private:
    static void BindWindows(kit::di::Container& container);
};

}  // namespace game
