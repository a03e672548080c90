/*
 * Turns a location record into a hash, a readable line and a JSON mapping. Hash and text share one
 * field walk, which hands each value to the overload for optional text or for 64-bit numbers. The
 * JSON mapping keeps its own list, so a new field has to be entered in both, while the defaulted
 * equality picks it up by itself.
 */
#include "game/services/LocationVo.h"

#include <string>

namespace game {

namespace {

// Null text counts as 0, so a missing field still takes its turn in the combination.
std::size_t HashOf(const std::optional<std::string>& text) {
    return text ? std::hash<std::string>{}(*text) : 0;
}

std::size_t HashOf(std::int64_t number) {
    return static_cast<std::size_t>(number);
}

std::string TextOf(const std::optional<std::string>& text) {
    return text.value_or("");
}

std::string TextOf(std::int64_t number) {
    return std::to_string(number);
}

// Visits the fields in declaration order, each with its name, for the hash and the text form.
template <typename Visit>
void ForEachField(const LocationVo& l, Visit&& visit) {
    visit("Ip", l.Ip);
    // Widened so that the 32-bit fields use the same number overloads as TimestampSec.
    visit("Status", static_cast<std::int64_t>(l.Status));
    visit("City", l.City);
    visit("Region", l.Region);
    visit("RegionCode", l.RegionCode);
    visit("RegionName", l.RegionName);
    visit("AreaCode", l.AreaCode);
    visit("DmaCode", l.DmaCode);
    visit("CountryCode", l.CountryCode);
    visit("CountryName", l.CountryName);
    visit("InEu", static_cast<std::int64_t>(l.InEu));
    visit("ContinentCode", l.ContinentCode);
    visit("ContinentName", l.ContinentName);
    visit("Latitude", l.Latitude);
    visit("Longitude", l.Longitude);
    visit("LocationAccuracyRadius", l.LocationAccuracyRadius);
    visit("Timezone", l.Timezone);
    // The fetch time takes part too, so the same place fetched at two different seconds normally
    // hashes differently, in line with operator==.
    visit("TimestampSec", l.TimestampSec);
}

}  // namespace

std::size_t LocationVo::GetHashCode() const {
    std::size_t hash = 0;
    bool first = true;
    // With a null Ip, Status 200 and a null City the value runs 0, then 0 * 397 ^ 200 = 200, then
    // 200 * 397 ^ 0 = 79400.
    ForEachField(*this, [&](const char*, const auto& value) {
        // Unsigned arithmetic wraps, which is what the multiply-and-XOR scheme expects.
        hash = first ? HashOf(value) : (hash * 397u) ^ HashOf(value);
        first = false;
    });
    return hash;
}

std::string LocationVo::ToString() const {
    std::string text;
    ForEachField(*this, [&](const char* name, const auto& value) {
        // The field name is written even for null text, so the separator is left out before the
        // first field only: a null Ip with Status 200 starts "Ip: , Status: 200".
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
        text += ": ";
        text += TextOf(value);
    });
    return text;
}

// These keys serve both the service's answer and the cached copy, so changing one also affects how
// records already stored are read.
void LocationVo::Describe(engine::JsonRecord<LocationVo>& r) {
    r.Member("geoplugin_request", &LocationVo::Ip)
        .Member("geoplugin_status", &LocationVo::Status)
        .Member("geoplugin_city", &LocationVo::City)
        .Member("geoplugin_region", &LocationVo::Region)
        .Member("geoplugin_regionCode", &LocationVo::RegionCode)
        .Member("geoplugin_regionName", &LocationVo::RegionName)
        .Member("geoplugin_areaCode", &LocationVo::AreaCode)
        .Member("geoplugin_dmaCode", &LocationVo::DmaCode)
        .Member("geoplugin_countryCode", &LocationVo::CountryCode)
        .Member("geoplugin_countryName", &LocationVo::CountryName)
        .Member("geoplugin_inEU", &LocationVo::InEu)
        .Member("geoplugin_continentCode", &LocationVo::ContinentCode)
        .Member("geoplugin_continentName", &LocationVo::ContinentName)
        .Member("geoplugin_latitude", &LocationVo::Latitude)
        .Member("geoplugin_longitude", &LocationVo::Longitude)
        .Member("geoplugin_locationAccuracyRadius", &LocationVo::LocationAccuracyRadius)
        .Member("geoplugin_timezone", &LocationVo::Timezone)
        .Member("ts", &LocationVo::TimestampSec);
}

}  // namespace game
