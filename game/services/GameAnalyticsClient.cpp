/*
 * Turns progression events into entries of the shared event log. Initialize has to come first,
 * since it sets the flag that NewProgressionEvent checks before it appends anything.
 */
#include "game/services/GameAnalyticsClient.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace game {

// The switch has no default; a value cast from outside the named statuses falls through to the
// exception, which reports its number.
const char* ProgressionStatusName(EProgressionStatus status) {
    switch (status) {
        case EProgressionStatus::Undefined:
            return "Undefined";
        case EProgressionStatus::Start:
            return "Start";
        case EProgressionStatus::Complete:
            return "Complete";
        case EProgressionStatus::Fail:
            return "Fail";
    }
    throw std::invalid_argument("EProgressionStatus " + std::to_string(static_cast<int>(status)) +
                                " has no name");
}

void GameAnalyticsClient::Initialize() {
    if (_initialized) {
        engine::Log::Warning("[GameAnalytics] Initialize called twice; the second call is ignored");
        return;
    }
    _initialized = true;
    engine::Log::Info("[GameAnalytics] Started");
}

void GameAnalyticsClient::NewProgressionEvent(EProgressionStatus status,
                                              const std::string& progression01) {
    // An early event throws instead of being dropped, so a wrong start-up order shows at once.
    if (!_initialized) {
        throw std::logic_error("[GameAnalytics] Progression event \"" + progression01 +
                               "\" sent before Initialize: the project installer starts the "
                               "client; install it first");
    }
    // The status name is worked out before Append runs, so an unnamed status throws without
    // leaving an entry.
    _log.Append(CLIENT_NAME, progression01, std::string(ProgressionStatusName(status)));
}

}  // namespace game
