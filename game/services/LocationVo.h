#pragma once
// The player's location as the IP-geolocation service reports it, and as it is cached in the
// preference store. Text members the service leaves out or sends as null stay empty (null in
// JSON); members that are not listed here are ignored when reading.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/JsonRecord.h"

namespace game {

struct LocationVo {
    std::optional<std::string> Ip;
    std::int32_t Status = 0;
    std::optional<std::string> City;
    std::optional<std::string> Region;
    std::optional<std::string> RegionCode;
    std::optional<std::string> RegionName;
    std::optional<std::string> AreaCode;
    std::optional<std::string> DmaCode;
    std::optional<std::string> CountryCode;
    std::optional<std::string> CountryName;
    std::int32_t InEu = 0;
    std::optional<std::string> ContinentCode;
    std::optional<std::string> ContinentName;
    std::optional<std::string> Latitude;
    std::optional<std::string> Longitude;
    std::optional<std::string> LocationAccuracyRadius;
    std::optional<std::string> Timezone;
    /// Unix time in seconds when the record was fetched; set here, never sent by the service.
    std::int64_t TimestampSec = 0;

    /// Every field compared, text exactly.
    bool operator==(const LocationVo&) const = default;
    /// The fields combined in declaration order, the running value times 397 before each XOR.
    std::size_t GetHashCode() const;
    /// "Ip: <ip>, Status: <status>, ..." with every field in declaration order; null text is
    /// written as nothing.
    std::string ToString() const;

    static void Describe(engine::JsonRecord<LocationVo>& r);
};

}  // namespace game

template <>
struct std::hash<game::LocationVo> {
    std::size_t operator()(const game::LocationVo& location) const {
        return location.GetHashCode();
    }
};
