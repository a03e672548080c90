#pragma once
// Where the web services live: the roots (scheme, host and optional port) of the public
// services the library asks, supplied as settings so that tests and builds can point elsewhere.

#include <string>

#include "engine/storage/JsonRecord.h"

namespace game {

struct WebServiceSettings {
    /// The IP-geolocation service, plain HTTP; "/json.gp" is appended.
    std::string GeoLocationRoot = "http://www.geoplugin.net";
    /// The IP-echo service asked by the connectivity probe, over HTTPS.
    std::string ConnectionCheckRoot = "https://api.ipify.org";

    static void Describe(engine::JsonRecord<WebServiceSettings>& r) {
        r.Member("GeoLocationRoot", &WebServiceSettings::GeoLocationRoot)
            .Member("ConnectionCheckRoot", &WebServiceSettings::ConnectionCheckRoot);
    }
};

}  // namespace game
