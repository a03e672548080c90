/*
 * Starts one GET per Check and keeps its handle in _requests, so probes may overlap and each
 * reports to its own pair of callbacks.
 */
#include "game/services/NetworkConnectionChecker.h"

#include <utility>

namespace game {

void NetworkConnectionChecker::Check(std::function<void()> success, std::function<void()> fail) {
    // Finished handles are dropped here, so the last one stays until the next Check.
    std::erase_if(_requests, [](const engine::HttpRequest& request) { return request.IsDone(); });
    _requests.push_back(_http.Get(
        _settings.ConnectionCheckRoot,
        [success = std::move(success), fail = std::move(fail)](const engine::HttpResponse& r) {
            const bool online = r.Result == engine::EHttpResult::Success && r.StatusCode == 200;
            const std::function<void()>& report = online ? success : fail;
            if (report) {
                report();
            }
        }));
}

}  // namespace game
