/*
 * Answers location requests from a copy kept in the player preferences while it is fresh enough,
 * and otherwise asks the web service. RetrieveLocation tries TryServeFromCache first; on a miss
 * the reply reaches OnResponse, which stamps, stores and delivers the location. The stamp written
 * there is what the next cache check measures age by.
 */
#include "game/services/GeoLocationService.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/JsonSerializer.h"

namespace game {

namespace {

constexpr std::int64_t SECONDS_PER_HOUR = 3600;

}  // namespace

GeoLocationService::GeoLocationService(std::int64_t hoursUpdateInterval,
                                       IPlayerPrefsManager& playerPrefsManager,
                                       IWebRequester<LocationVo>& locationWebRequester,
                                       IDateTimeService& dateTimeService,
                                       WebServiceSettings settings)
    : _playerPrefsManager(playerPrefsManager),
      _locationWebRequester(locationWebRequester),
      _dateTimeService(dateTimeService),
      _hoursUpdateInterval(hoursUpdateInterval),
      _settings(std::move(settings)) {}

// Strips all trailing slashes before joining, so "root" and "root//" give the same address.
std::string GeoLocationService::Url() const {
    std::string root = _settings.GeoLocationRoot;
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root + JSON_PATH;
}

// On a cache hit the callback runs before this method returns; otherwise it runs when the reply
// arrives. It is moved only after the cache has declined it, so it is still intact for the
// request.
void GeoLocationService::RetrieveLocation(std::function<void(const LocationVo&)> callback) {
    if (TryServeFromCache(callback)) {
        return;
    }
    // The request holds only a weak reference, so a reply that comes after the service is gone is
    // ignored and does not touch a destroyed object.
    _locationWebRequester.Get(
        Url(), [self = std::weak_ptr<GeoLocationService*>(_self),
                callback = std::move(callback)](const WebResponse<LocationVo>& response) {
            if (const std::shared_ptr<GeoLocationService*> service = self.lock()) {
                (*service)->OnResponse(response, callback);
            }
        });
}

bool GeoLocationService::TryServeFromCache(const std::function<void(const LocationVo&)>& callback) {
    if (!_playerPrefsManager.HasKey(GEO_LOCATION_KEY)) {
        return false;
    }
    const std::int64_t now = _dateTimeService.UtcNow().ToUnixTimeSeconds();
    LocationVo cached;
    // An unreadable entry counts as a miss. The next successful reply overwrites it.
    try {
        cached = engine::JsonSerializer{}.Deserialize<LocationVo>(
            _playerPrefsManager.GetValue<std::string>(GEO_LOCATION_KEY));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[GeoLocationService] The cached location cannot be "
                                         "read, fetching it again: ") +
                             e.what());
        return false;
    }
    // With an interval of 24 hours the limit is 86400 s: a copy exactly that old is still served,
    // one of 86401 s is fetched again.
    if (now - cached.TimestampSec > _hoursUpdateInterval * SECONDS_PER_HOUR) {
        return false;
    }
    if (callback) {
        callback(cached);
    }
    return true;
}

// A failed or empty reply is only logged: the callback is not called and the stored copy stays as
// it was. An empty callback is allowed, and the reply then just refreshes the cache.
void GeoLocationService::OnResponse(const WebResponse<LocationVo>& response,
                                    const std::function<void(const LocationVo&)>& callback) {
    if (!response.IsSuccess()) {
        engine::Log::Error("[GeoLocationService] Retrieve location: " +
                           response.Error.value_or(""));
        return;
    }
    if (!response.Value) {
        engine::Log::Warning(
            "[GeoLocationService] Retrieve location: the service answered without a body");
        return;
    }
    // Works on a copy because the response is const. The timestamp comes from the same clock that
    // the cache check reads, replacing whatever the reply carried.
    LocationVo location = *response.Value;
    location.TimestampSec = _dateTimeService.UtcNow().ToUnixTimeSeconds();
    _playerPrefsManager.SetValue<std::string>(GEO_LOCATION_KEY,
                                              engine::JsonSerializer{}.Serialize(location));
    // Saved before the callback runs, so an exception thrown there cannot cost the fetched
    // location.
    _playerPrefsManager.Save();
    if (callback) {
        callback(location);
    }
}

}  // namespace game
