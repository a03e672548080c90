#pragma once
// The product-analytics client: named events, started once with an API key.

#include <string>

#include "game/services/IAnalyticsService.h"

namespace game {

class IProductAnalyticsClient {
public:
    virtual ~IProductAnalyticsClient() = default;
    /// Starts the client with apiKey (a setting; it is never logged).
    virtual void Init(const std::string& apiKey) = 0;
    /// Verbose logging writes a log line for every event.
    virtual void SetLogging(bool verbose) = 0;
    /// Records an event named name. Throws std::logic_error before Init.
    virtual void LogEvent(const std::string& name) = 0;
    /// Records an event with its parameters; a client that cannot carry them records the name.
    virtual void LogEventWithParameters(const std::string& name,
                                        const IAnalyticsService::Parameters& parameters) {
        (void)parameters;
        LogEvent(name);
    }
    virtual bool IsInitialized() const = 0;
};

}  // namespace game
