/*
 * Checks how the location service chooses between its stored record and a new fetch, and what each
 * outcome leaves behind. The fixture puts a settable clock, preferences that count saves and a
 * requester that lists its URLs around the service, while the answers come from a local server.
 * Which answer a test gets depends on the root address it gives the service. Retrieve asks for the
 * location and runs the HTTP client until idle, so an empty result means that the callback was not
 * called.
 */
#include "game/services/GeoLocationService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonSerializer.h"
#include "game/services/WebRequester.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"

namespace game {
namespace {

constexpr std::int64_t NOW = 1767225600;  // 2026-01-01T00:00:00Z
// The cache interval in hours, as handed to the service; the tests multiply it by 3600 to compare
// it with ages in seconds.
constexpr std::int64_t HOURS = 24;
constexpr const char* KEY = GeoLocationService::GEO_LOCATION_KEY;

class FixedClock : public IDateTimeService {
public:
    DateTimeOffset UtcNow() const override {
        return {std::chrono::system_clock::time_point(std::chrono::seconds(Seconds)),
                std::chrono::minutes(0)};
    }
    DateTimeOffset Now() const override { return UtcNow(); }
    // Left open to change, so a test can move the time after the service has been built.
    std::int64_t Seconds = NOW;
};

class CountingPrefs : public InMemoryPlayerPrefsManager {
public:
    // Only counts and does not call the base class, which lets a test tell a value that was merely
    // set from one that was also saved.
    void Save() override { ++Saves; }
    int Saves = 0;
};

// The requester in front of the local server, counting the fetches it starts.
class CountingRequester : public IWebRequester<LocationVo> {
public:
    explicit CountingRequester(engine::HttpClient& http) : _inner(http) {}
    void Get(std::string url, std::function<void(const WebResponse<LocationVo>&)> cb) override {
        // The URL is noted before it is moved into the inner call; after the move its content
        // could no longer be relied on.
        Urls.push_back(url);
        _inner.Get(std::move(url), std::move(cb));
    }
    void GetText(std::string url,
                 std::function<void(const WebResponse<std::string>&)> cb) override {
        _inner.GetText(std::move(url), std::move(cb));
    }
    std::vector<std::string> Urls;

private:
    WebRequester<LocationVo> _inner;
};

// Built with the same serializer the stored record is later compared with, so the service can read
// it as one of its own.
std::string CachedRecord(std::int64_t fetchedAt, const char* city) {
    LocationVo cached;
    cached.City = city;
    cached.TimestampSec = fetchedAt;
    return engine::JsonSerializer{}.Serialize(cached);
}

class GeoLocationServiceTest : public ::testing::Test {
protected:
    GeoLocationServiceTest() {
        // One server, one root per answer: the root is a setting, so a path prefix serves.
        _server.Answer("/json.gp", 200, R"({"geoplugin_city":"Fresh","geoplugin_status":200})");
        _server.Answer("/failing/json.gp", 404, "gone", "text/plain");
        _server.Answer("/empty/json.gp", 200, "");
        _server.Start();
    }

    // The record handed to the callback, once every request has ended; none when not called.
    std::optional<LocationVo> Retrieve(GeoLocationService& service) {
        std::optional<LocationVo> got;
        // The callback writes to a local variable by reference, which is valid because the client
        // is run until idle before this function returns.
        service.RetrieveLocation([&](const LocationVo& l) { got = l; });
        test::UpdateUntilIdle(_http);
        return got;
    }

    GeoLocationService Service(const std::string& root) {
        return GeoLocationService(HOURS, _prefs, _requester, _clock, WebServiceSettings{root, ""});
    }

    test::LocalHttpServer _server;
    engine::HttpClient _http;
    CountingRequester _requester{_http};
    CountingPrefs _prefs;
    FixedClock _clock;
};

TEST_F(GeoLocationServiceTest, TheCacheServesUpToTheIntervalAndFetchesOneSecondAfter) {
    struct Case {
        std::int64_t Age;  // seconds; negative: from the future
        bool Cached;
    } cases[] = {
        {0, true},
        {HOURS * 3600, true},
        {HOURS * 3600 + 1, false},
        {-7200, true},
    };
    GeoLocationService service = Service(_server.Url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Age);
        // The entry is written anew for each row, because a row that fetches replaces it with the
        // new record.
        _prefs.SetValue<std::string>(KEY, CachedRecord(NOW - c.Age, "Cached"));
        _requester.Urls.clear();
        const auto got = Retrieve(service);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->City, c.Cached ? "Cached" : "Fresh");
        EXPECT_EQ(_requester.Urls.size(), c.Cached ? 0u : 1u);
    }
}

TEST_F(GeoLocationServiceTest, AFetchIsStampedStoredAndSaved) {
    // The root ends in a slash here, yet the requested URL must have just one before json.gp.
    GeoLocationService service = Service(_server.Url() + "/");
    // The moved clock shows that the stamp is the time of the fetch, as the server's answer
    // carries none.
    _clock.Seconds = NOW + 42;
    const auto got = Retrieve(service);
    ASSERT_TRUE(got);
    EXPECT_EQ(_requester.Urls, std::vector<std::string>{_server.Url("/json.gp")});
    EXPECT_EQ(got->City, "Fresh");
    EXPECT_EQ(got->TimestampSec, NOW + 42);
    EXPECT_EQ(_prefs.Saves, 1);

    const std::string stored = _prefs.GetValue<std::string>(KEY);
    // The expected tail closes the object, so the time stamp must be the last member written.
    const std::string tail = R"("ts":)" + std::to_string(NOW + 42) + "}";
    ASSERT_GE(stored.size(), tail.size());
    EXPECT_EQ(stored.substr(stored.size() - tail.size()), tail);
    EXPECT_EQ(stored, engine::JsonSerializer{}.Serialize(*got));
    EXPECT_NE(stored.find(R"("geoplugin_region":null)"), std::string::npos)
        << "members the service left out are written as null";

    // The next call within the interval is served from what was stored.
    _requester.Urls.clear();
    EXPECT_EQ(Retrieve(service), got);
    EXPECT_TRUE(_requester.Urls.empty());
}

TEST_F(GeoLocationServiceTest, AFailedFetchIsLoggedCallsNobodyAndKeepsTheStaleEntry) {
    GeoLocationService service = Service(_server.Url("/failing"));
    // One second older than the interval allows, so the service has to try a fetch before it can
    // fail.
    const std::string stale = CachedRecord(NOW - HOURS * 3600 - 1, "Stale");
    _prefs.SetValue<std::string>(KEY, stale);

    engine::LogCapture log;
    EXPECT_FALSE(Retrieve(service).has_value());
    const auto errors = log.Texts(engine::ELogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix of
    // the message.
    EXPECT_EQ(errors[0].rfind("[GeoLocationService] Retrieve location: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("404"), std::string::npos);
    EXPECT_EQ(_prefs.GetValue<std::string>(KEY), stale);
    EXPECT_EQ(_prefs.Saves, 0);

    // Nothing was cached for the failure, so the next call tries again.
    EXPECT_FALSE(Retrieve(service).has_value());
    EXPECT_EQ(_requester.Urls.size(), 2u);
}

TEST_F(GeoLocationServiceTest, AnEmptySuccessfulAnswerGivesNoRecord) {
    GeoLocationService service = Service(_server.Url("/empty"));
    engine::LogCapture log;
    EXPECT_FALSE(Retrieve(service).has_value());
    // An empty body counts as no record even with status 200: nothing is stored, so a later call
    // is free to ask again.
    EXPECT_FALSE(_prefs.HasKey(KEY));
    EXPECT_EQ(_prefs.Saves, 0);
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "without a body"));
}

TEST_F(GeoLocationServiceTest, AnUnreadableCacheEntryIsFetchedAgain) {
    GeoLocationService service = Service(_server.Url());
    _prefs.SetValue<std::string>(KEY, "{damaged");
    engine::LogCapture log;
    const auto got = Retrieve(service);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->City, "Fresh");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "cached location cannot be read"));
}

TEST_F(GeoLocationServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    bool called = false;
    {
        GeoLocationService service = Service(_server.Url());
        service.RetrieveLocation([&](const LocationVo&) { called = true; });
    }
    // The service is gone by now, but the client and requester belong to the fixture and still
    // deliver the answer. It must neither reach the callback nor write to the preferences.
    test::UpdateUntilIdle(_http);
    EXPECT_FALSE(called);
    EXPECT_FALSE(_prefs.HasKey(KEY));
}

}  // namespace
}  // namespace game
