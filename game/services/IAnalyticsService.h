#pragma once
// Where the game reports its progress events ("game_launched", "level_start", ...).

#include <string>

namespace game {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Reports the event named message to both analytics clients.
    virtual void SendRequest(const std::string& message) = 0;
};

}  // namespace game
