// The HTTP bodies the services read: the geolocation answer, parsed the way the web requester
// parses it and handed to GeoLocationService as a response. A body either parses as a location
// or fails with an exception the requester logs; a location that parsed is cached, and the next
// lookup serves the same location back from the cache without fetching.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/JsonSerializer.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/GeoLocationService.h"
#include "game/services/IWebRequester.h"
#include "game/services/LocationVo.h"
#include "game/storage/IDateTimeService.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"

namespace {

constexpr std::int64_t NOW = 1767225600;  // Unix seconds, 2026-01-01T00:00:00Z
constexpr std::int64_t HOURS = 24;        // cache lifetime given to the service

class FixedClock final : public game::IDateTimeService {
public:
    game::DateTimeOffset UtcNow() const override {
        return {std::chrono::system_clock::time_point(std::chrono::seconds(NOW)),
                std::chrono::minutes(0)};
    }
    game::DateTimeOffset Now() const override { return UtcNow(); }
};

// Answers every fetch with the body under test, as WebRequester would have turned it into a
// response; a body it could not read gives no answer at all.
class BodyRequester final : public game::IWebRequester<game::LocationVo> {
public:
    void Get(std::string,
             std::function<void(const game::WebResponse<game::LocationVo>&)> callback) override {
        ++Fetches;
        game::WebResponse<game::LocationVo> response(200);
        if (!Body.empty()) {
            try {
                response.Value = engine::JsonSerializer{}.Deserialize<game::LocationVo>(Body);
            } catch (const std::exception&) {
                return;  // logged by the requester; the callback is not called
            }
        }
        callback(response);
    }
    void GetText(std::string, std::function<void(const game::WebResponse<std::string>&)>) override {
    }

    std::string Body;
    int Fetches = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    game::InMemoryPlayerPrefsManager prefs;
    BodyRequester requester;
    requester.Body.assign(reinterpret_cast<const char*>(data), size);
    FixedClock clock;
    game::GeoLocationService service(HOURS, prefs, requester, clock);

    std::optional<game::LocationVo> fetched;
    service.RetrieveLocation([&fetched](const game::LocationVo& location) { fetched = location; });
    fuzz::Check(requester.Fetches == 1, "an empty cache fetches");
    if (!fetched) {
        fuzz::Check(!prefs.HasKey(game::GeoLocationService::GEO_LOCATION_KEY),
                    "nothing is cached without a location");
        return 0;
    }
    fuzz::Check(fetched->TimestampSec == NOW, "a fetched location is stamped with the time");

    std::optional<game::LocationVo> cached;
    service.RetrieveLocation([&cached](const game::LocationVo& location) { cached = location; });
    fuzz::Check(requester.Fetches == 1, "a fresh cached location is served without fetching");
    fuzz::Check(cached == fetched, "the cache serves the location that was fetched");
    return 0;
}
