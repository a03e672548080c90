/*
 * Pins down how a location record behaves as a value: read from service JSON, written back,
 * compared, hashed and printed. All tests but one start from the same parsed body and change
 * single fields where needed. The order of the eighteen fields is part of the contract, because
 * the JSON text, the hash and the printed text all depend on it.
 */
#include "game/services/LocationVo.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "engine/storage/JsonSerializer.h"

namespace game {
namespace {

// A body in the service's form, with members the record does not know and a few nulls.
constexpr const char* SERVICE_BODY = R"({
  "geoplugin_request": "203.0.113.7", "geoplugin_status": 200, "geoplugin_delay": "2ms",
  "geoplugin_credit": "some text", "geoplugin_city": "Lyon", "geoplugin_region": "Auvergne",
  "geoplugin_regionCode": "ARA", "geoplugin_regionName": "Auvergne-Rhone-Alpes",
  "geoplugin_areaCode": "", "geoplugin_dmaCode": null, "geoplugin_countryCode": "FR",
  "geoplugin_countryName": "France", "geoplugin_inEU": 1, "geoplugin_euVATrate": 20,
  "geoplugin_continentCode": "EU", "geoplugin_continentName": "Europe",
  "geoplugin_latitude": "45.75", "geoplugin_longitude": "4.85",
  "geoplugin_locationAccuracyRadius": "20", "geoplugin_timezone": "Europe/Paris",
  "geoplugin_currencyCode": "EUR"
})";

// Parses afresh on each call, so two results are independent objects and comparing them tests
// values, not identity.
LocationVo Lyon() {
    return engine::JsonSerializer{}.Deserialize<LocationVo>(SERVICE_BODY);
}

// Members such as the delay or the currency code have no counterpart in the record and must not
// make reading fail. Latitude and longitude stay text, as they arrive, while status and the EU
// flag are numbers.
TEST(LocationVoTest, ReadsTheServiceNamesAndIgnoresTheRest) {
    const LocationVo l = Lyon();
    EXPECT_EQ(l.Ip, "203.0.113.7");
    EXPECT_EQ(l.Status, 200);
    EXPECT_EQ(l.City, "Lyon");
    EXPECT_EQ(l.Region, "Auvergne");
    EXPECT_EQ(l.RegionCode, "ARA");
    EXPECT_EQ(l.RegionName, "Auvergne-Rhone-Alpes");
    EXPECT_EQ(l.AreaCode, "");
    // A JSON null becomes an absent value, whereas the empty area code above stays an empty
    // string. The two cases are kept apart.
    EXPECT_EQ(l.DmaCode, std::nullopt);
    EXPECT_EQ(l.CountryCode, "FR");
    EXPECT_EQ(l.CountryName, "France");
    EXPECT_EQ(l.InEu, 1);
    EXPECT_EQ(l.ContinentCode, "EU");
    EXPECT_EQ(l.ContinentName, "Europe");
    EXPECT_EQ(l.Latitude, "45.75");
    EXPECT_EQ(l.Longitude, "4.85");
    EXPECT_EQ(l.LocationAccuracyRadius, "20");
    EXPECT_EQ(l.Timezone, "Europe/Paris");
    // The body has no "ts" member, so the field keeps its default of zero.
    EXPECT_EQ(l.TimestampSec, 0);
}

TEST(LocationVoTest, WritesEveryMemberInOrderWithNullsAndTheTimestampLast) {
    LocationVo l = Lyon();
    l.TimestampSec = 1767225600;
    const std::string text = engine::JsonSerializer{}.Serialize(l);
    // Compared as exact text, so order, spacing and names all count. The absent code is written as
    // null rather than left out, and the ignored service members do not come back.
    EXPECT_EQ(text,
              R"({"geoplugin_request":"203.0.113.7","geoplugin_status":200,)"
              R"("geoplugin_city":"Lyon","geoplugin_region":"Auvergne",)"
              R"("geoplugin_regionCode":"ARA","geoplugin_regionName":"Auvergne-Rhone-Alpes",)"
              R"("geoplugin_areaCode":"","geoplugin_dmaCode":null,"geoplugin_countryCode":"FR",)"
              R"("geoplugin_countryName":"France","geoplugin_inEU":1,)"
              R"("geoplugin_continentCode":"EU","geoplugin_continentName":"Europe",)"
              R"("geoplugin_latitude":"45.75","geoplugin_longitude":"4.85",)"
              R"("geoplugin_locationAccuracyRadius":"20","geoplugin_timezone":"Europe/Paris",)"
              R"("ts":1767225600})");
    // Reading the written text must restore an equal record, including the timestamp and the
    // difference between null and empty.
    EXPECT_EQ(engine::JsonSerializer{}.Deserialize<LocationVo>(text), l);
}

TEST(LocationVoTest, EveryFieldTakesPartInEqualityAndHash) {
    const LocationVo base = Lyon();
    EXPECT_EQ(base, Lyon());
    EXPECT_EQ(std::hash<LocationVo>{}(base), std::hash<LocationVo>{}(Lyon()));

    // One changed field per variant; null and empty text differ too.
    auto variants = [](const LocationVo& b) {
        // One copy per field, with the index following the field order. A new field needs another
        // entry here and a higher expected hash count below.
        std::vector<LocationVo> out(18, b);
        out[0].Ip = "203.0.113.8";
        out[1].Status = 404;
        out[2].City = "lyon";
        out[3].Region = std::nullopt;
        out[4].RegionCode = "X";
        out[5].RegionName = "X";
        // This turns empty into null, and the next line turns null into empty, so both directions
        // must affect equality and hash.
        out[6].AreaCode = std::nullopt;
        out[7].DmaCode = "";
        out[8].CountryCode = "X";
        out[9].CountryName = "X";
        out[10].InEu = 0;
        out[11].ContinentCode = "X";
        out[12].ContinentName = "X";
        out[13].Latitude = "X";
        out[14].Longitude = "X";
        out[15].LocationAccuracyRadius = "X";
        out[16].Timezone = "X";
        out[17].TimestampSec = 1;
        return out;
    };
    // Starts with the unchanged record's hash. Eighteen variants with distinct hashes then bring
    // the set to nineteen; a field left out of the hash would repeat the base value and lower the
    // count.
    std::unordered_set<std::size_t> hashes{std::hash<LocationVo>{}(base)};
    for (const LocationVo& v : variants(base)) {
        EXPECT_NE(v, base) << v.ToString();
        hashes.insert(std::hash<LocationVo>{}(v));
    }
    EXPECT_EQ(hashes.size(), 19u) << "each field should move the hash";
}

TEST(LocationVoTest, HashMultipliesBy397BeforeEachXor) {
    // A default record contributes zero for its unset fields, so the expected value can be worked
    // out without hashing any text.
    LocationVo zero;
    zero.Status = 3;
    zero.TimestampSec = 5;
    // Only Status (second of eighteen) and TimestampSec (last) are non-zero.
    std::size_t expected = 0;
    for (int field = 0; field < 18; ++field) {
        const std::size_t value = field == 1 ? 3u : field == 17 ? 5u : 0u;
        // Status makes the running value 3, and each later field multiplies it by 397. Sixteen
        // fields follow, so the result is 3 times 397 to the 16th, XORed with 5 at the end. The
        // product overflows and wraps, which is well defined for an unsigned type.
        expected = field == 0 ? value : (expected * 397u) ^ value;
    }
    EXPECT_EQ(zero.GetHashCode(), expected);
}

// The empty area code and the absent DMA code both print as nothing, so this text cannot tell them
// apart although equality can.
TEST(LocationVoTest, TextListsEveryFieldByName) {
    LocationVo l = Lyon();
    l.TimestampSec = 12;
    EXPECT_EQ(l.ToString(),
              "Ip: 203.0.113.7, Status: 200, City: Lyon, Region: Auvergne, RegionCode: ARA, "
              "RegionName: Auvergne-Rhone-Alpes, AreaCode: , DmaCode: , CountryCode: FR, "
              "CountryName: France, InEu: 1, ContinentCode: EU, ContinentName: Europe, "
              "Latitude: 45.75, Longitude: 4.85, LocationAccuracyRadius: 20, "
              "Timezone: Europe/Paris, TimestampSec: 12");
}

}  // namespace
}  // namespace game
