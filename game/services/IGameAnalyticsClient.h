#pragma once
// The game-analytics client: progression events with a status.

#include <string>

namespace game {

enum class EProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// "Undefined", "Start", "Complete" or "Fail".
const char* ProgressionStatusName(EProgressionStatus status);

class IGameAnalyticsClient {
public:
    virtual ~IGameAnalyticsClient() = default;
    /// Starts the client; once per run.
    virtual void Initialize() = 0;
    /// Records a progression event. Throws std::logic_error before Initialize.
    virtual void NewProgressionEvent(EProgressionStatus status,
                                     const std::string& progression01) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace game
