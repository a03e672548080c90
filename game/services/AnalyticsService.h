#pragma once
// Sends each game event to both analytics clients: a named event to the product client, and a
// progression event with status Complete to the game client (every event is sent as Complete,
// "level_failed" included, so the two clients count the same events).

#include <string>

#include "game/services/IAnalyticsService.h"
#include "game/services/IGameAnalyticsClient.h"
#include "game/services/IProductAnalyticsClient.h"
#include "kit/di/Deps.h"

namespace game {

class AnalyticsService : public IAnalyticsService {
public:
    using Inject = kit::di::Deps<IProductAnalyticsClient&, IGameAnalyticsClient&>;
    using Interfaces = kit::di::Interfaces<IAnalyticsService>;

    /// Both clients (not owned) must outlive this.
    AnalyticsService(IProductAnalyticsClient& productClient, IGameAnalyticsClient& gameClient)
        : _productClient(productClient), _gameClient(gameClient) {}

    void SendRequest(const std::string& message) override {
        if (_muted) {
            return;
        }
        _productClient.LogEvent(message);
        _gameClient.NewProgressionEvent(EProgressionStatus::Complete, message);
    }

    /// The product client gets the parameters with the name; the game client's progression
    /// events have no place for them and get the name alone.
    void SendEvent(const std::string& message, const Parameters& parameters) override {
        if (_muted) {
            return;
        }
        _productClient.LogEventWithParameters(message, parameters);
        _gameClient.NewProgressionEvent(EProgressionStatus::Complete, message);
    }

    /// While muted nothing is sent: a level played again to undo a cut repeats events that
    /// were sent already.
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }

private:
    IProductAnalyticsClient& _productClient;
    IGameAnalyticsClient& _gameClient;
    bool _muted = false;
};

}  // namespace game
