/*
 * Exercises typed and plain-text GET requests end to end against a local server with canned
 * replies. A request goes from the requester to the shared HTTP client, and its callback fires
 * while the client is pumped, so the helpers start a request, pump until idle and hand back what
 * arrived. An empty optional from them therefore means that the callback never ran, which is
 * different from a response that carries an error.
 */
#include "game/services/WebRequester.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "game/services/LocationVo.h"

namespace game {
namespace {

using test::LocalHttpServer;
using test::UpdateUntilIdle;

class WebRequesterTest : public ::testing::Test {
protected:
    // The routes are all added before Start, because the server begins answering on its own thread
    // there.
    WebRequesterTest() {
        _server.Answer("/json", 200, R"({"geoplugin_city":"Oslo","geoplugin_status":200})");
        _server.Answer("/missing", 404, "no such page", "text/plain");
        _server.Answer("/empty", 200, "");
        _server.Answer("/nocontent", 204, "");
        _server.Answer("/text", 200, "plain words", "text/plain");
        _server.Answer("/broken", 200, "{not json", "text/plain");
        _server.Answer("/wrongform", 200, R"({"geoplugin_status":"two hundred"})");
        _server.Start();
    }

    // The typed response to a GET of path, once delivered; none when no callback came.
    std::optional<WebResponse<LocationVo>> Typed(const std::string& url) {
        std::optional<WebResponse<LocationVo>> got;
        // The callback writes to a local by reference, so the request has to be drained before
        // this function returns.
        _requester.Get(url, [&](const WebResponse<LocationVo>& r) { got = r; });
        UpdateUntilIdle(_http);
        return got;
    }

    std::optional<WebResponse<std::string>> Text(const std::string& url) {
        std::optional<WebResponse<std::string>> got;
        _requester.GetText(url, [&](const WebResponse<std::string>& r) { got = r; });
        UpdateUntilIdle(_http);
        return got;
    }

    // The requester is built on the client, so it comes after it and is destroyed first. The
    // server comes before both and outlives them.
    LocalHttpServer _server;
    engine::HttpClient _http;
    WebRequester<LocationVo> _requester{_http};
};

TEST_F(WebRequesterTest, ResponsesCarryStatusValueAndError) {
    struct Case {
        const char* Path;
        std::int64_t Code;
        bool Success;
        bool HasValue;
        const char* Error;  // null: no error
    } cases[] = {
        {"/json", 200, true, true, nullptr},
        {"/missing", 404, false, false, "404"},
        {"/empty", 200, true, false, nullptr},
        {"/nocontent", 204, true, false, nullptr},
    };
    // Status, value and error are separate: /empty and /nocontent succeed without a value, because
    // a missing body is no error, and the body sent with the 404 is not handed over as a value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto typed = Typed(_server.Url(c.Path));
        const auto text = Text(_server.Url(c.Path));
        ASSERT_TRUE(typed && text);
        EXPECT_EQ(typed->ResponseCode(), c.Code);
        EXPECT_EQ(typed->IsSuccess(), c.Success);
        EXPECT_EQ(typed->Value.has_value(), c.HasValue);
        EXPECT_EQ(text->ResponseCode(), c.Code);
        EXPECT_EQ(text->IsSuccess(), c.Success);
        EXPECT_EQ(text->Value.has_value(), c.HasValue);
        if (c.Error != nullptr) {
            ASSERT_TRUE(typed->Error && text->Error);
            // Only the status code is looked for, so the wording around it may vary, but both
            // forms must give the same text.
            EXPECT_NE(typed->Error->find(c.Error), std::string::npos) << *typed->Error;
            EXPECT_EQ(*typed->Error, *text->Error);
        } else {
            EXPECT_FALSE(typed->Error.has_value());
        }
    }
}

TEST_F(WebRequesterTest, TheTypedFormParsesTheBodyAndTheTextFormKeepsIt) {
    const auto typed = Typed(_server.Url("/json"));
    ASSERT_TRUE(typed && typed->Value);
    EXPECT_EQ(typed->Value->City, "Oslo");
    EXPECT_EQ(typed->Value->Status, 200);

    const auto text = Text(_server.Url("/text"));
    ASSERT_TRUE(text && text->Value);
    EXPECT_EQ(*text->Value, "plain words");
}

TEST_F(WebRequesterTest, ABodyThatIsNotJsonOfTheTypeIsLoggedAndNeverCallsBack) {
    // Both replies are a 200 with a body. The first is not JSON at all; the second is valid JSON
    // with a string where the type needs a number.
    for (const char* path : {"/broken", "/wrongform"}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the error logged for the first cannot satisfy the check
        // for the second.
        engine::LogCapture log;
        EXPECT_FALSE(Typed(_server.Url(path)).has_value());
        EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "[WebRequester]"));
        EXPECT_TRUE(Text(_server.Url(path)).has_value()) << "the text form takes any body";
    }
}

TEST_F(WebRequesterTest, NoConnectionIsAnErrorWithoutStatus) {
    const auto typed = Typed(test::ClosedPortUrl() + "/json");
    // Unlike a body that fails to parse, a failed connection does reach the callback.
    ASSERT_TRUE(typed);
    EXPECT_FALSE(typed->IsSuccess());
    // No HTTP reply arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(typed->ResponseCode(), 0);
    EXPECT_FALSE(typed->Error->empty());
}

TEST_F(WebRequesterTest, RequestsEndWithTheirRequester) {
    bool called = false;
    {
        WebRequester<LocationVo> shortLived(_http);
        shortLived.Get(_server.Url("/json"),
                       [&](const WebResponse<LocationVo>&) { called = true; });
        // Nothing has pumped the client yet, so the request is still open when the requester goes
        // out of scope. The pumping afterwards would set the flag if the callback had survived its
        // requester.
        EXPECT_EQ(shortLived.PendingCount(), 1u);
    }
    UpdateUntilIdle(_http);
    EXPECT_FALSE(called);
}

TEST_F(WebRequesterTest, AMissingCallbackIsFine) {
    _requester.Get(_server.Url("/json"), nullptr);
    UpdateUntilIdle(_http);
    // A request without a callback must still leave the pending list once its reply is in.
    EXPECT_EQ(_requester.PendingCount(), 0u);
}

TEST(WebResponseTest, SuccessDependsOnTheErrorTextOnly) {
    WebResponse<int> response(500);
    // The code is not consulted: a 500 without error text is a success, and so is one whose error
    // is present but empty.
    EXPECT_TRUE(response.IsSuccess());
    response.Error = "";
    EXPECT_TRUE(response.IsSuccess());
    response.Error = "HTTP/1.1 500 Internal Server Error";
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(WebResponse<int>(204).ResponseCode(), 204);
}

}  // namespace
}  // namespace game
