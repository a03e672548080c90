#pragma once
// Registers the analytics clients in the project scope: the event log, the uploader (only when
// an upload endpoint is set), the product-analytics, game-analytics and social clients, each one
// shared instance. It starts none of them: the project installer starts the social and
// game-analytics clients after this ran, and AnalyticsInstaller (or TestInit) the product client.
// The scope must hold engine::DataFolder, engine::HttpClient and kit::rx::FrameScheduler.

#include "game/services/AnalyticsSettings.h"
#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

class AnalyticsClientsInstaller : public kit::di::IInstaller {
public:
    explicit AnalyticsClientsInstaller(AnalyticsSettings settings = {})
        : _settings(std::move(settings)) {}

    void InstallBindings(kit::di::Container& container) override;

private:
    AnalyticsSettings _settings;
};

}  // namespace game
