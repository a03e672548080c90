#pragma once
// The connectivity probe: a GET of the IP-echo service; only a clean 200 counts as online. An
// instance rather than a static function, because the requests need the game's HTTP client.

#include <functional>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/services/WebServiceSettings.h"
#include "kit/di/Deps.h"

namespace game {

class NetworkConnectionChecker {
public:
    using Inject = kit::di::Deps<engine::HttpClient&, WebServiceSettings>;

    /// http (not owned) must outlive this; probes still running when this dies are cancelled.
    NetworkConnectionChecker(engine::HttpClient& http, WebServiceSettings settings = {})
        : _http(http), _settings(std::move(settings)) {}

    /// Calls success when the probe ends without a connection or protocol error and with status
    /// exactly 200 (so a 204 fails), fail otherwise; each only if given. No message either way.
    void Check(std::function<void()> success, std::function<void()> fail);

private:
    engine::HttpClient& _http;
    WebServiceSettings _settings;
    std::vector<engine::HttpRequest> _requests;
};

}  // namespace game
