/*
 * Appends product events to the local event log and hands the API key to the uploader, if there is
 * one. Init must run first, because it sets the flag both logging calls depend on; events are not
 * passed to the uploader here.
 */
#include "game/services/ProductAnalyticsClient.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"

namespace game {

void ProductAnalyticsClient::Init(const std::string& apiKey) {
    _initialized = true;
    if (apiKey.empty()) {
        engine::Log::Warning(
            "[ProductAnalytics] Started without an API key: events stay in the local log; set "
            "apiKey in the scene that starts analytics");
    } else {
        engine::Log::Info("[ProductAnalytics] Started");
    }
    // An empty key is passed on too, so a later Init without a key also replaces an earlier one.
    if (_uploader != nullptr) {
        _uploader->SetApiKey(apiKey);
    }
}

void ProductAnalyticsClient::LogEvent(const std::string& name) {
    LogEventWithParameters(name, {});
}

void ProductAnalyticsClient::LogEventWithParameters(
    const std::string& name, const IAnalyticsService::Parameters& parameters) {
    // Checked before any output, so a rejected event reaches neither the text log nor the event
    // log.
    if (!_initialized) {
        throw std::logic_error("[ProductAnalytics] Event \"" + name +
                               "\" sent before Init: start the client first (AnalyticsInstaller "
                               "in the scene's installers, or TestInit in a test scene)");
    }
    if (_verbose) {
        std::string line = "[ProductAnalytics] Event: " + name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + std::to_string(value);
        }
        engine::Log::Info(line);
    }
    // Runs whether or not verbose is set; parameters appear only in the verbose line above.
    _log.Append(CLIENT_NAME, name, std::nullopt);
}

}  // namespace game
