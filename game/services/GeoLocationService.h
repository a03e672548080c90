#pragma once
// The location lookup with its cache under "GeoLoc" in the preference store. A cached record is
// served while its age is at most the update interval (exactly the interval still counts, and a
// record from the future counts as fresh); otherwise the service's "/json.gp" is fetched, stamped
// with the arrival time, stored with the serializer's default settings, saved, and handed on.
//
// A fetch that fails is logged as "[GeoLocationService] Retrieve location: <error>" and reported
// to nobody; a stale cache entry stays in place. A successful response without a body gives no
// record, so there is nothing to stamp, store or hand on: that is logged as a warning. A cache
// entry that cannot be read is logged and fetched afresh.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/IGeoLocationService.h"
#include "game/services/IWebRequester.h"
#include "game/services/LocationVo.h"
#include "game/services/WebServiceSettings.h"
#include "game/storage/IDateTimeService.h"
#include "game/storage/IPlayerPrefsManager.h"
#include "kit/di/Deps.h"

namespace game {

class GeoLocationService : public IGeoLocationService {
public:
    static constexpr const char* GEO_LOCATION_KEY = "GeoLoc";
    static constexpr const char* JSON_PATH = "/json.gp";

    using Inject = kit::di::Deps<std::int64_t, IPlayerPrefsManager&, IWebRequester<LocationVo>&,
                                 IDateTimeService&, WebServiceSettings>;
    using Interfaces = kit::di::Interfaces<IGeoLocationService>;

    /// The references are not owned and must outlive this; hoursUpdateInterval is the age in
    /// hours up to which the cached record is served.
    GeoLocationService(std::int64_t hoursUpdateInterval, IPlayerPrefsManager& playerPrefsManager,
                       IWebRequester<LocationVo>& locationWebRequester,
                       IDateTimeService& dateTimeService, WebServiceSettings settings = {});
    GeoLocationService(const GeoLocationService&) = delete;
    GeoLocationService& operator=(const GeoLocationService&) = delete;

    void RetrieveLocation(std::function<void(const LocationVo&)> callback) override;

    /// The URL fetched: the geolocation root followed by "/json.gp".
    std::string Url() const;

private:
    bool TryServeFromCache(const std::function<void(const LocationVo&)>& callback);
    void OnResponse(const WebResponse<LocationVo>& response,
                    const std::function<void(const LocationVo&)>& callback);

    IPlayerPrefsManager& _playerPrefsManager;
    IWebRequester<LocationVo>& _locationWebRequester;
    IDateTimeService& _dateTimeService;
    std::int64_t _hoursUpdateInterval = 0;
    WebServiceSettings _settings;
    // Answers that arrive after this service is gone are dropped: the requester may outlive it.
    std::shared_ptr<GeoLocationService*> _self = std::make_shared<GeoLocationService*>(this);
};

}  // namespace game
