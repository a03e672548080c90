#pragma once
// The game-analytics client: every progression event goes to the local event log (client
// "game", the status by name); the uploader takes it from there.

#include <string>

#include "game/services/AnalyticsEventLog.h"
#include "game/services/IGameAnalyticsClient.h"
#include "kit/di/Deps.h"

namespace game {

class GameAnalyticsClient : public IGameAnalyticsClient {
public:
    static constexpr const char* CLIENT_NAME = "game";

    using Inject = kit::di::Deps<AnalyticsEventLog&>;
    using Interfaces = kit::di::Interfaces<IGameAnalyticsClient>;

    /// log (not owned) must outlive this.
    explicit GameAnalyticsClient(AnalyticsEventLog& log) : _log(log) {}

    void Initialize() override;
    void NewProgressionEvent(EProgressionStatus status, const std::string& progression01) override;
    bool IsInitialized() const override { return _initialized; }

private:
    AnalyticsEventLog& _log;
    bool _initialized = false;
};

}  // namespace game
