#pragma once
// Where the game reports its progress events ("game_launched", "level_start", ...).

#include <string>
#include <utility>
#include <vector>

namespace game {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// Reports the event named message to both analytics clients.
    virtual void SendRequest(const std::string& message) = 0;

    /// An event's parameters: name and whole-number value, in the order they are reported.
    using Parameters = std::vector<std::pair<std::string, long long>>;
    /// Reports the event named message with its parameters ("undo" with the level and the cuts
    /// taken back). Services that cannot carry parameters report the name alone.
    virtual void SendEvent(const std::string& message, const Parameters& parameters) {
        (void)parameters;
        SendRequest(message);
    }
};

}  // namespace game
